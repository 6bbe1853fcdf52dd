// The item editor of a consignment note: the substance is picked from the list of dangerous goods
// of the year in use (by UN number, typed name or number, or scrolling) and gives the item its
// class, classification code, packing group, labels and tunnel code; the user adds the kind and
// number of packages, the masses, the volume and the name-only flag.
#pragma once

#include "platform/form.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace controls {
class TEEdit;
class TPriceEdit;
}

namespace core {
class Tdm;
}

namespace consignment {

class TdmNL;
class TSubstancePicker;

class TfrmNLPol : public platform::TDialogForm {
    Q_OBJECT
public:
    // Opens the user tables when they are closed.
    TfrmNLPol(core::Tdm& dm, TdmNL& dmNL, QWidget* parent = nullptr);
    ~TfrmNLPol() override;

    QString Language = QStringLiteral("CZ");
    bool EditItem = false;
    bool NewItem = false;
    int ItemNo = 0;
    QString ItemNoteID;
    QString ItemUN;
    QString ItemNR;

    void SetLanguage(const QString& language);
    // Edit mode: the substance of the item and the stored values of the item row.
    void PositionOnItem();
    // The substance fields from the current row of taADR.
    void FillFromSubstance();
    void SetGridLanguage(const QString& code);
    // UN number field left: the year's first entry of that number.
    void edUNExit();
    // Writes the item; false when the user declined a forbidden substance or a value did not fit.
    bool btnUlozitClick();

    TSubstancePicker* dbgSeznam = nullptr;
    controls::TEEdit* edUN = nullptr;
    controls::TEEdit* edNazev = nullptr;
    QLineEdit* edTrida = nullptr;
    QLineEdit* edKlasKod = nullptr;
    QLineEdit* edObalSkup = nullptr;
    QLineEdit* edP15A = nullptr;
    controls::TEEdit* edDruhObalu = nullptr;
    controls::TPriceEdit* edPocetKusu = nullptr;
    controls::TPriceEdit* edBrutto = nullptr;
    controls::TPriceEdit* edHmotnost = nullptr;
    controls::TPriceEdit* edObjem = nullptr;
    QCheckBox* cbOnlyName = nullptr;
    QPushButton* btnZpet = nullptr;
    QPushButton* btnUlozit = nullptr;
    QPushButton* btnHledat = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createComponents();
    void fillStoredValues();
    QString text(const QString& key) const;

    core::Tdm& m_dm;
    TdmNL& m_dmNL;
    QList<QToolButton*> m_languageButtons;
    QList<QLabel*> m_labels;
    QGroupBox* m_item = nullptr;
    QGroupBox* m_substances = nullptr;
};

}  // namespace consignment
