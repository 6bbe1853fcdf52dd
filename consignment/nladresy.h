// The address book of the consignment notes (NL_ADRESY.dbf): the list of companies in Czech name
// order with type-ahead, new, edit and delete, and the form of one company, whose town follows
// from the postal code and the postal code from the town.
#pragma once

#include "platform/form.h"

#include <QString>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace controls {
class TEEdit;
}

namespace core {
class Tdm;
}

namespace consignment {

class TdmNL;

class TfrmAdresyNew : public platform::TDialogForm {
    Q_OBJECT
public:
    TfrmAdresyNew(core::Tdm& dm, TdmNL& dmNL, QWidget* parent = nullptr);

    bool NewAddress = false;
    bool EditAddress = false;
    int AddressID = -1;
    QString Language = QStringLiteral("CZ");

    void SetLanguage(const QString& language);
    // Edit mode: the stored company; a missing one leaves the form read-only.
    void LoadAddress();
    void edPSCExit();
    void edMestoExit();
    // Writes the company; false when a value did not fit (the form stays open).
    bool btnSaveClick();

    controls::TEEdit* edNazev = nullptr;
    controls::TEEdit* edUlice = nullptr;
    controls::TEEdit* edPSC = nullptr;
    controls::TEEdit* edMesto = nullptr;
    controls::TEEdit* edTelefon = nullptr;
    controls::TEEdit* edFax = nullptr;
    controls::TEEdit* edICO = nullptr;
    controls::TEEdit* edDIC = nullptr;
    controls::TEEdit* edEmail = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnBack = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString text(const QString& key, const QString& section = {}) const;
    int nextAddressNumber();

    core::Tdm& m_dm;
    TdmNL& m_dmNL;
    QGroupBox* m_group = nullptr;
    QList<QLabel*> m_labels;
    bool m_loaded = false;
};

class TfrmAdresyFind : public platform::TDialogForm {
    Q_OBJECT
public:
    TfrmAdresyFind(core::Tdm& dm, TdmNL& dmNL, QWidget* parent = nullptr, std::function<qint64()> clock = {});

    bool ChooseMode = false;
    int AddressID = -1;
    QString Language = QStringLiteral("CZ");

    void SetLanguage(const QString& language);
    // Fills the list in Czech name order and selects AddressID.
    void FillGrid();
    void TypeKey(QChar c);
    void btnOKClick();
    void btnNewClick();
    void btnEditClick();
    void btnDeleteClick();
    // The address number of the selected row; -1 when the list is empty.
    int SelectedID() const;

    QTableWidget* DBGrid1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString text(const QString& key) const;
    void selectID(int id);

    core::Tdm& m_dm;
    TdmNL& m_dmNL;
    std::function<qint64()> m_clock;
    QString m_typed;
    qint64 m_lastKey = 0;
};

// NAZEV of the address, empty when the number names none.
QString AddressName(TdmNL& dmNL, int id);

}  // namespace consignment
