// The list of stored check lists: new, open, delete, print, preview and PDF of the selected one in
// the list's language, and the PDF route of the check lists.
#pragma once

#include "checks/chlrun.h"
#include "platform/form.h"

#include <QString>

class QPushButton;
class QTableWidget;

namespace consignment {
class TdmNL;
}

namespace core {
class Tdm;
}

namespace checks {

// The PDF of the current row of taChL through the converter, in the form of the language index
// (the Czech form for an index without its own). True when the chosen file was written.
bool ExportCheckListToPdf(consignment::TdmNL& dm, int languageIndex, const QString& language);

class TfrmChlList : public platform::TDialogForm {
    Q_OBJECT
public:
    // Opens the user tables when they are closed; the list starts on the newest check list.
    TfrmChlList(core::Tdm& dm, consignment::TdmNL& dmNL, const TChlRun& run, QWidget* parent = nullptr);
    ~TfrmChlList() override;

    void SetLanguage(const QString& language);
    // The check list of the selected row; 0 when the list is empty.
    int CurrentId() const;
    void SelectId(int id);

    void btnNewClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnPreviewClick(bool preview);
    void btnPDFClick();

    QTableWidget* DBAdvGrid1 = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnPDF = nullptr;
    QPushButton* btnClose = nullptr;

private:
    void fillGrid();
    void updateButtons();
    // Positions taChL on the selected check list; false when there is none.
    bool locateCurrent();
    // Opens the editor on a new (0) or stored check list; returns its number.
    int openEditor(int id);
    QString text(const QString& key) const;

    core::Tdm& m_dm;
    consignment::TdmNL& m_dmNL;
    TChlRun m_run;
    QString m_language = QStringLiteral("CZ");
    bool m_openedTables = false;
};

}  // namespace checks
