// The consignment-note editor: the note number, the six parties from the address book, vehicles
// and payloads of two carriers, attached documents and remarks, and the goods with their
// additional entries; print, preview and PDF of the national and the CMR note, and the under-limit
// calculation of the note's goods. Made by its caller as a new note (IsNew, ClearItemQuery) or on
// a stored note (IsStored, NoteID), shown modally and freed by the caller.
#pragma once

#include "consignment/notetablesource.h"
#include "platform/form.h"

#include <QString>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace controls {
class TEEdit;
class TPriceEdit;
}

namespace core {
class Tdm;
}

namespace consignment {

class TfrmNLNew : public platform::TDialogForm {
    Q_OBJECT
public:
    // Opens the user tables when they are closed.
    TfrmNLNew(core::Tdm& dm, TdmNL& dmNL, TNoteTablesSource::TEnvironmentTest environmentTest,
              QWidget* parent = nullptr);
    ~TfrmNLNew() override;

    // Parties in the order of their Tags 1 to 6.
    enum TParty { Consignor, Consignee, Loading, Unloading, Carrier1, Carrier2, PartyCount };

    bool IsNew = false;
    bool IsStored = false;
    bool Appended = false;
    QString NoteID;
    QString Language = QStringLiteral("CZ");
    std::array<int, PartyCount> Parties{};

    void SetLanguage(const QString& language);
    // A new note starts without goods.
    void ClearItemQuery();
    // Fills the goods list with the items of the note.
    void OpenItemQuery(const QString& noteNumber);
    // The stored header of NoteID into the fields (done when the window is first shown).
    void LoadNote();
    // Stores the header before an output or an item is added; false when declined or refused.
    bool SaveHeader();
    // A new note's number that a live or archived note or stray items hold is refused; true when free.
    bool edNakladniListExit();
    void SetParty(int party, int addressId);

    void SpeedButton1Click(int party);  // new address
    void SpeedButton2Click(int party);  // find address
    void BitBtn1Click();                // add item
    void BitBtn2Click();                // edit item
    void BitBtn3Click();                // remove item
    void BitBtn5Click();                // save and close
    void PrintNote(bool cmr, bool preview);
    void PdfExport(bool cmr);
    void btnPodlimitClick();
    void btZapisyClick();
    // POL of the selected goods row; 0 when there is none.
    int SelectedItem() const;

    controls::TEEdit* edNakladniList = nullptr;
    std::array<QLineEdit*, PartyCount> edParties{};
    std::array<controls::TEEdit*, 6> edPlates{};        // vehicle, semi-trailer, trailer of carrier 1, then 2
    std::array<controls::TPriceEdit*, 6> edPayloads{};  // in the same order
    controls::TEEdit* edPokyny = nullptr;
    QPlainTextEdit* edDalsiDokl = nullptr;
    QPlainTextEdit* edPoznamky = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // add
    QPushButton* BitBtn2 = nullptr;  // edit
    QPushButton* BitBtn3 = nullptr;  // remove
    QPushButton* BitBtn6 = nullptr;  // print
    QPushButton* BitBtn7 = nullptr;  // preview
    QPushButton* btnWord = nullptr;
    QPushButton* btnPDF = nullptr;
    QPushButton* btnPodlimit = nullptr;
    QPushButton* BitBtn8 = nullptr;  // mixed loading
    QPushButton* btZapisy = nullptr;
    QPushButton* BitBtn5 = nullptr;  // save
    QPushButton* BitBtn4 = nullptr;  // back
    QTabWidget* PageControl1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createComponents();
    QWidget* createCarrierPage(int carrier);
    QToolButton* createMenuButton(const QString& name, const std::function<void(bool cmr)>& run);
    QString text(const QString& key, const QString& section = {}, const QString& lineBreak = {}) const;
    bool findNote(const QString& id);
    bool findItem(int pol);
    // Writes the header into the note row; throws TColumnOverflow before anything is posted.
    void writeHeader(bool append);
    bool numberRefused(const QString& number);

    core::Tdm& m_dm;
    TdmNL& m_dmNL;
    TNoteTablesSource m_source;
    bool m_loaded = false;
    QGroupBox* m_header = nullptr;
    QGroupBox* m_goods = nullptr;
    QList<QLabel*> m_partyLabels;
    QList<QLabel*> m_carrierLabels;
    QList<QLabel*> m_documentLabels;
    QLabel* m_numberLabel = nullptr;
    QList<QToolButton*> m_partyButtons;
    QList<QToolButton*> m_menuButtons;
};

}  // namespace consignment
