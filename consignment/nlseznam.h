// The list of consignment notes: one row per note of the live notes or of the archive, with
// search, marks, the move of marked notes to the archive, deletion, and the national note and CMR
// note printed, previewed or saved as PDF in the list's language.
#pragma once

#include "consignment/notetablesource.h"
#include "consignment/wordexport.h"
#include "platform/form.h"

#include <QString>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace controls {
class TEEdit;
}

namespace core {
class Tdm;
}

namespace consignment {

class TfrmNLSeznam : public platform::TDialogForm {
    Q_OBJECT
public:
    // Opens the live notes with every mark cleared; the user tables are opened when closed.
    TfrmNLSeznam(core::Tdm& dm, TdmNL& dmNL, TNoteTablesSource::TEnvironmentTest environmentTest,
                 QWidget* parent = nullptr);
    // The user tables are flushed and closed with the list.
    ~TfrmNLSeznam() override;

    void SetLanguage(const QString& language);
    void FillGrid();
    void AddGridRow();
    void SetGridRow(int row);
    void HighlightMatches(const QString& searchText);
    bool ArchiveShown() const { return m_archiveShown; }

    // Commands; each acts on the note of the selected row.
    void BitBtn1Click();                // new note in the editor
    void BitBtn2Click();                // edit the note in the editor
    void BitBtn3Click();                // delete
    void BitBtn4Click(bool preview);    // national note
    void BitBtn10Click(bool preview);   // CMR note
    void btnPDFClick(bool cmr);
    void BitBtn7Click(bool cmr);        // national or CMR note to the word processor
    void Oznait1Click();                // mark or unmark
    void SpeedButton1Click(bool archive);
    void SpeedButton3Click();           // move the marked notes to the archive

    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QProgressBar* AdvProgress1 = nullptr;
    controls::TEEdit* EEdit1 = nullptr;
    QTableWidget* AdvStringGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Oznait1 = nullptr;
    QLabel* lblWayBill = nullptr;
    QLabel* lblCMR = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* btnPDF = nullptr;
    QPushButton* BitBtn9 = nullptr;
    QPushButton* BitBtn10 = nullptr;
    QPushButton* btnCMRPDF = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* BitBtn7 = nullptr;
    QPushButton* BitBtn8 = nullptr;

    // Where the Word buttons find the templates and put the documents; the creator sets them.
    QString TemplateDir;
    QString DocumentDir;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createComponents();
    void AdvStringGrid1RowChanging(int row);
    void sortByColumn(int column);
    void selectNote(const QString& id);
    bool findNote(const QString& id);
    QString currentNote() const;
    QString addressName(const QString& field);
    void paintRow(int row, bool marked);
    QString text(const QString& key, const QString& section, const QString& lineBreak = {}) const;

    core::Tdm& m_dm;
    TdmNL& m_dmNL;
    TNoteTablesSource::TEnvironmentTest m_environmentTest;
    TNoteTablesSource m_source;
    QString m_language = QStringLiteral("CZ");
    bool m_archiveShown = false;
};

}  // namespace consignment
