/*
 * Builds and drives the dialog that picks an item's additional entry: a grid holds the entry list,
 * the language list and the save and back buttons. SetLanguage sets the captions in the form
 * language, fills the entries in the entry language, then rebuilds the language list. Choosing
 * another language refills the entries through FillEntries, which keeps the selected index. Each
 * entry's combo index equals its number (0 blank, 1 to 12), so SelectEntry and EntryNumber map
 * straight between the two.
 */
#include "consignment/nlzapisy.h"

#include "controls/acombobox.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/regulationselect.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace consignment {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSection = u"way-bill"_s;
// The last entry number; it takes the STextEmpty text instead of SText12.
constexpr int kEmptyPackaging = 12;

}  // namespace

TfrmNLZapisy::TfrmNLZapisy(core::Tdm& dm, QWidget* parent) : platform::TDialogForm(parent), m_dm(dm)
{
    setObjectName(u"frmNLZapisy"_s);
    auto* grid = new QGridLayout(this);
    lblZapisy = CreateComponent<QLabel>(u"lblZapisy"_s, this);
    cbZapisy = CreateComponent<controls::TAComboBox>(u"cbZapisy"_s, this);
    cbZapisy->SetStyle(controls::csDropDownList);
    cbZapisy->setMaxVisibleItems(13);
    cbZapisy->setMinimumWidth(360);
    cbZapisy->setMaximumWidth(600);
    lblLang = CreateComponent<QLabel>(u"lblLang"_s, this);
    cbLang = CreateComponent<controls::TAComboBox>(u"cbLang"_s, this);
    cbLang->SetStyle(controls::csDropDownList);
    grid->addWidget(lblZapisy, 0, 0);
    grid->addWidget(cbZapisy, 0, 1);
    grid->addWidget(lblLang, 1, 0);
    grid->addWidget(cbLang, 1, 1, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btSave = CreateComponent<QPushButton>(u"btSave"_s, this);
    btSave->setDefault(true);
    btBack = CreateComponent<QPushButton>(u"btBack"_s, this);
    buttons->addWidget(btSave);
    buttons->addWidget(btBack);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(btSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(btBack, &QPushButton::clicked, this, &QDialog::reject);
    // The item data is the index into core::LanguageCodes stored when the list was built; index -1
    // means nothing is selected and is skipped.
    connect(cbLang, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            FillEntries(core::LanguageCodes[size_t(cbLang->itemData(index).toInt())]);
    });
}

void TfrmNLZapisy::SetLanguage(const QString& formLanguage, const QString& entryLanguage)
{
    m_language = formLanguage;
    const QString entries = entryLanguage.isEmpty() ? formLanguage : entryLanguage;
    const auto text = [&](const QString& key, const QString& section) {
        return core::LangText(m_dm.taLang, key, section, formLanguage);
    };
    setWindowTitle(text(u"SZapisyTitle"_s, kSection));
    lblZapisy->setText(text(u"SZapisyLabel"_s, kSection));
    lblLang->setText(text(u"SZapisyLang"_s, kSection));
    btSave->setText(text(u"SSave"_s, kSection));
    btBack->setText(text(u"SBack"_s, kSection));
    FillEntries(entries);
    // Blocked so that clearing and refilling the language list does not fire currentIndexChanged
    // and refill the entries a second time in whatever language lands at index 0.
    const QSignalBlocker block(cbLang);
    cbLang->clear();
    for (int i = 0; i < int(core::LanguageCaptionKeys.size()); ++i)
        cbLang->addItem(text(core::LanguageCaptionKeys[size_t(i)], u"main"_s), i);
    // A negative index falls back to the first language in the list.
    cbLang->SetItemIndex(std::max(0, core::IndexOfLanguage(entries)));
}

void TfrmNLZapisy::FillEntries(const QString& language)
{
    // Read before clear(), so the same entry number stays selected after the texts change
    // language; -1 (nothing selected yet) leaves the list unselected.
    const int selected = cbZapisy->ItemIndex();
    cbZapisy->clear();
    cbZapisy->addItem(QString(), 0);
    for (int number = 1; number <= kEmptyPackaging; ++number) {
        const QString key = number == kEmptyPackaging ? u"STextEmpty"_s : u"SText%1"_s.arg(number);
        cbZapisy->addItem(core::LangText(m_dm.taLang, key, kSection, language).trimmed(), number);
    }
    if (selected >= 0)
        cbZapisy->SetItemIndex(selected);
}

void TfrmNLZapisy::SelectEntry(int number)
{
    // A number outside 0 to 12 selects the blank row; for example, 15 gives index 0.
    cbZapisy->SetItemIndex(number >= 0 && number <= kEmptyPackaging ? number : 0);
}

QString TfrmNLZapisy::EntryText() const
{
    return cbZapisy->currentText();
}

int TfrmNLZapisy::EntryNumber() const
{
    // The blank row holds 0; with no row selected, the data is invalid and toInt gives 0, so the
    // result is always 0 to 12.
    return std::max(0, cbZapisy->currentData().toInt());
}

QString TfrmNLZapisy::EntryLanguage() const
{
    // The clamp keeps the index between 0 and 5; with no selection, toInt gives 0, the first code.
    return core::LanguageCodes[size_t(std::clamp(cbLang->currentData().toInt(), 0, 5))];
}

}  // namespace consignment
