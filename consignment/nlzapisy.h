// The picker of an item's additional entry: one of the standard wordings added to the description
// of the goods, listed in a language of the user's choice. Entry numbers are the item indexes:
// 0 none, 1 to 11 the standard entries, 12 the empty-packaging entry.
#pragma once

#include "platform/form.h"

#include <QString>

class QLabel;
class QPushButton;

namespace controls {
class TAComboBox;
}

namespace core {
class Tdm;
}

namespace consignment {

class TfrmNLZapisy : public platform::TDialogForm {
    Q_OBJECT
public:
    explicit TfrmNLZapisy(core::Tdm& dm, QWidget* parent = nullptr);

    // An empty entry language lists the entries in the form language.
    void SetLanguage(const QString& formLanguage, const QString& entryLanguage = {});
    void SelectEntry(int number);
    // Refills the entries in a language, keeping the selected number.
    void FillEntries(const QString& language);

    QString EntryText() const;
    int EntryNumber() const;
    QString EntryLanguage() const;

    controls::TAComboBox* cbZapisy = nullptr;
    controls::TAComboBox* cbLang = nullptr;
    QLabel* lblZapisy = nullptr;
    QLabel* lblLang = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btBack = nullptr;

private:
    core::Tdm& m_dm;
    QString m_language = QStringLiteral("CZ");
};

}  // namespace consignment
