// The regime, year and language switch of the main window and the texts that follow them.
#include "mainwindow/frmadr.h"

#include "controls/acombobox.h"
#include "controls/helpwindow.h"
#include "controls/htmlhelp.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/regulationselect.h"
#include "core/runstate.h"
#include "mainwindow/layout.h"
#include "mainwindow/regimeswitch.h"
#include "mainwindow/statusbar.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

void setCaption(QObject* control, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        box->setTitle(text);
    else if (auto* widget = qobject_cast<QWidget*>(control)) {
        // A page: its caption is the tab's text.
        if (auto* tabs = qobject_cast<QTabWidget*>(widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr))
            tabs->setTabText(tabs->indexOf(widget), text);
    }
}

void setHint(QObject* control, const QString& text)
{
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setToolTip(text);
}

}  // namespace

void TfrmADR::LocalizeCaptions(const QString& language)
{
    const auto lang = [&](const QString& key) {
        return core::LangText(m_dm.taLang, key, u"main"_s, language);
    };
    setWindowTitle(lang(u"STitle"_s));
    const QString regimeName = core::RegulationSetNames[m_run.RegulationSetIndex];
    const QString regimePrefix = core::RegulationSetPrefixes[m_run.RegulationSetIndex];
    struct Texts {
        QObject* control;
        QString caption;
        QString hint;
    };
    const Texts texts[] = {
        {btnPredpisy, lang(u"SADR"_s), lang(u"SADRHint"_s) + u" - "_s + regimeName},
        {btnObaly, lang(u"SCase"_s), lang(u"SCaseHint"_s + regimePrefix)},
        {btnADR, {}, lang(u"SADRMain"_s)},
        {lbVersion, lang(u"SVersion"_s), {}},
        {TabSheet4, regimeName + u" - "_s + lang(u"SMatter"_s), {}},
        {TabSheet5, lang(u"SLeak"_s), {}},
        {TabSheet6, lang(u"SChemInfo"_s), {}},
        {Label1, lang(u"SClass"_s), {}},
        {Label5, lang(u"SClassCode"_s), {}},
        {Label6, lang(u"SCaseClass"_s), {}},
        {Label7, lang(u"SUNNumber"_s), {}},
        {Label11, lang(u"SKemCode"_s), lang(u"SKemCodeHint"_s)},
        {GroupBox2, lang(u"SSafetyMark"_s), {}},
        {TabSheet1, lang(u"SCar"_s), {}},
        {Label2, lang(u"SCarMarking"_s), {}},
        {btnPDNL, lang(u"SAddToBill"_s), {}},
        {TabSheet2, lang(u"SPackege"_s), {}},
        {TabSheet3, lang(u"STanks"_s), {}},
    };
    for (const Texts& t : texts) {
        if (!t.caption.isNull())
            setCaption(t.control, t.caption);
        if (!t.hint.isNull())
            setHint(t.control, t.hint);
    }
    if (m_run.RegulationSetIndex == 0)
        btnRID->setToolTip(lang(u"SRIDMain"_s));
    else if (m_run.RegulationSetIndex == 1)
        btnRID->setToolTip(lang(m_run.ModeAvailable[0] ? u"SRIDMain"_s : u"SRIDMainNoADR"_s));
    for (QToolButton* flag : flagButtons)
        flag->setToolTip(lang(u"SLanguageCaption"_s));
    localizeNavigation(language);

    cbTyp->clear();
    for (const QString& key : {u"SSearchUN"_s, u"SSearchName"_s, u"SSearchSyn"_s})
        cbTyp->AddItem(lang(key));
    cbTyp->SetItemIndex(0);

    StatusBar1->SetPanelText(0, lang(u"SNoFilter"_s));
    StatusBar1->SetPanelText(2, lang(u"SPhoneNumbers"_s));

    miLang->setTitle(lang(u"SLanguage"_s));
    const char* languageKeys[] = {"SCzech", "SEnglish", "SDeutsch", "SSlovak", "SPolish"};
    for (int i = 0; i < languageItems.size(); ++i)
        languageItems[i]->setText(lang(QLatin1String(languageKeys[i])));
    miNL->setTitle(lang(u"SMenuBill"_s));
    Sezamnkladnchlist1->setText(lang(u"SMenuBillList"_s));
    miZaloha->setText(lang(u"SMenuBillStore"_s));
    miObnova->setText(lang(u"SMenuBillRestore"_s));
    Reindextabuleknkladnchlist1->setText(lang(u"SMenuBillReindex"_s));
    localizeAccidentMenu(language);
    localizeProtocolItems(language);
    translateNoteEditorCommands();
    miHelp->setTitle(lang(u"SMenuHelp"_s));
    const char* helpKeys[] = {"SMenuHelpContext", "SMenuHelpIndex", "SMenuHelpLookFor"};
    for (int i = 0; i < helpItems.size(); ++i)
        helpItems[i]->setText(lang(QLatin1String(helpKeys[i])));
    localizeCheckMenu(language);
    localizeCarriagePanes(language);
    localizeSubstanceHeader(language);
    localizeChemCaptions(language);
    localizeHelpWindow(language);
    fitCaptions();
    // The captions of the update question and the note lists' questions.
    m_run.YesCaption = lang(u"SYes"_s);
    m_run.NoCaption = lang(u"SNo"_s);
}

void TfrmADR::localizeHelpWindow(const QString& language)
{
    controls::THelpWindow* window = HtmlHelp1->HelpWindow();
    const auto lang = [&](const QString& key) { return core::LangText(m_dm.taLang, key, u"HtmlHelp"_s, language); };
    window->setWindowTitle(lang(u"SHelpTitle"_s));
    const std::pair<const char16_t*, const char16_t*> captions[] = {
        {u"btnContents", u"SContents"}, {u"btnIndex", u"SIndex"}, {u"btnSearchPane", u"SSearch"}, {u"btnFind", u"SFind"}};
    for (const auto& [name, key] : captions)
        if (auto* button = window->findChild<QAbstractButton*>(QString::fromUtf16(name)))
            button->setText(lang(QString::fromUtf16(key)));
}

void TfrmADR::ApplyAvailability()
{
    for (QAction* item : languageItems) {
        const QString code = item->data().toString();
        const bool known = std::find(core::LanguageCodes.begin(), core::LanguageCodes.end(), code) != core::LanguageCodes.end();
        item->setVisible(known && core::IsAvailable(m_run.RegVersionIndex, m_run.RegulationSetIndex,
                                                    core::IndexOfLanguage(code)));
    }
    core::UpdateModeAvailability();
    cbVersion->clear();
    for (const QString& label : VersionListLabels(m_run.LanguageIndex))
        cbVersion->AddItem(label);
    btnADR->setVisible(m_run.ModeAvailable[0]);
    btnRID->setVisible(m_run.ModeAvailable[1]);
    cbVersion->SetText(core::RegVersionLabels[size_t(m_run.RegVersionIndex * 3 + m_run.RegulationSetIndex)]);
}

void TfrmADR::cbVersionChange(QObject* sender)
{
    const auto* button = qobject_cast<QToolButton*>(sender);
    const int tag = sender ? platform::Tag(sender) : 0;
    const TVersionChoice choice = ChooseVersion(tag, button ? button->text() : QString(),
                                                {m_run.RegulationSetIndex, m_run.RegVersionIndex});
    m_run.RegulationSetIndex = std::uint8_t(choice.regime);
    m_run.RegVersionIndex = std::uint8_t(choice.versionIndex);
    if (choice.regime == 0)
        btnADR->setChecked(true);
    else if (choice.regime == 1)
        btnRID->setChecked(true);

    cbOznaceni->clear();
    for (const QString& item : MarkingItems(choice.regime))
        cbOznaceni->AddItem(item);
    cbOznaceni->SetItemIndex(cbOznaceni->count() > 0 ? 0 : -1);

    platform::TTable& adr = m_dm.taAdr;
    if (adr.Active()) {
        const QString shown = CurrentMatter();
        const QString cislo = shown.left(4);
        const QString nr = shown.mid(4, 2);
        const auto scroll = std::exchange(adr.AfterScroll, {});
        adr.SetFilter(AdrFilter(choice.versionIndex, m_classFilter));
        adr.SetIndexName(u"CISLO"_s);
        adr.SetKey();
        adr.FieldByName(u"VERSION"_s)->SetAsString(QString::number(core::RegVersions[size_t(choice.versionIndex)]));
        adr.FieldByName(u"CISLO"_s)->SetAsString(cislo);
        adr.FieldByName(u"NR"_s)->SetAsString(nr);
        adr.GotoNearest();
        adr.AfterScroll = scroll;
    }
    ApplyAvailability();
    // The rules size the label row that the fill lays its captions out in.
    applyYearAndRegimeRules();
    taAdrAfterScroll();
    applyColours();
    applyRegimeCaptions();
    applyHelp();
    MarkRegimeButtons();
}

void TfrmADR::applyYearAndRegimeRules()
{
    const int regime = m_run.RegulationSetIndex;
    const bool road = regime == 0;
    const bool newestYear = m_run.RegVersionIndex == core::ProductYearIndex;
    // The consignment notes and their commands belong to road carriage of the current year.
    miNL->menuAction()->setVisible(road);
    miNL->setEnabled(newestYear);
    miKontrola->menuAction()->setVisible(road);
    // The panes' fill shows the vehicle buttons by regime and enables btnPDNL for the current year.
    for (QWidget* control : std::initializer_list<QWidget*>{btnPDNL, gbB19, btnDNV})
        control->setVisible(road);
    lblPopis->setVisible(m_run.UILanguage != u"PL"_s);
    // The label row takes the place of the hidden water-hazard group on rail; elsewhere it keeps the
    // design's share of the room before that group, at any scale.
    const int room = gbB19->x() - GroupBox2->x();
    GroupBox2->resize(regime == 1 ? gbB19->geometry().right() + 1 - GroupBox2->x()
                                  : room * LabelGroupDesignWidth / (WaterGroupDesignLeft - LabelGroupDesignLeft),
                      GroupBox2->height());
    if (const QString title = WaterMarkTitle(m_run.UILanguage); !title.isEmpty())
        gbB19->setTitle(title);
    if (LaysOutDangerLabels(regime))
        LayoutDangerLabels();
    if (HidesRidFlag(m_run.UILanguage))
        flagButtons[5]->hide();
}

void TfrmADR::applyRegimeCaptions()
{
    const auto lang = [this](const QString& key) { return text(key); };
    for (const TControlText& t : RegimeCaptions(m_run.RegulationSetIndex)) {
        // Controls of the panes join the window with them.
        QObject* control = FindComponent(t.control);
        if (!control)
            continue;
        const QString shown = ControlText(t, lang);
        t.hint ? setHint(control, shown) : setCaption(control, shown);
    }
}

void TfrmADR::applyHelp()
{
    HtmlHelp1->SetHtmlHelpFile(HelpFileName(m_run.RegulationSetIndex, m_run.UILanguage));
    HtmlHelp1->SetHtmlHelpTopic(HelpTopic(m_run.RegulationSetIndex, m_run.UILanguage));
}

void TfrmADR::MarkRegimeButtons()
{
    const auto years = RegimeButtonYears(m_run.RegulationSetIndex, m_run.RegVersionIndex);
    btnADR->setIcon(CaptionGlyph(years[0], QSize(40, 20), btnADR->font()));
    btnRID->setIcon(CaptionGlyph(years[1], QSize(40, 20), btnRID->font()));
}

void TfrmADR::LayoutDangerLabels()
{
    const int count = core::LabelSlotCounts[m_run.RegulationSetIndex];
    // The inland-waterway regime shows no label row.
    for (int i = 0; i < dangerLabels.size(); ++i) {
        QLabel* image = dangerLabels[i];
        image->setVisible(i < count);
        if (i < count) {
            const QRect place = DangerLabelRect(GroupBox2->width(), count, i);
            image->setGeometry(place.translated(0, 20));
        }
    }
}

void TfrmADR::btnADRMouseUp(QToolButton* button)
{
    const int regime = RegimeOfCaption(button->text());
    PopupMenu3->clear();
    PopupMenu3->setTitle(button->text());
    for (const TYearMenuItem& entry : YearMenuItems(regime, m_run.LanguageIndex)) {
        QAction* item = PopupMenu3->addAction(entry.caption);
        platform::SetTag(item, entry.tag);
        connect(item, &QAction::triggered, this, [this, item] { guarded([&] { cbVersionChange(item); }); });
    }
    PopupMenu3->popup(button->mapToGlobal(QPoint(button->width(), 0)));
}

void TfrmADR::miCzechClick(QAction* item)
{
    const QString code = item->data().toString();
    m_run.UILanguage = code;
    m_run.NameLanguage = code;
    setFlagDown(code);
    m_run.LanguageIndex = std::uint8_t(core::IndexOfLanguage(code));
    ApplyAvailability();
    LocalizeCaptions(m_run.UILanguage);
    // The regime's own captions follow the language at once, not only at the next regime switch.
    applyRegimeCaptions();
    taAdrAfterScroll();
    applyHelp();
}

void TfrmADR::btnLangCZ1Click(int tag)
{
    m_run.NameLanguage = NameLanguageOfFlag(tag);
    setFlagDown(m_run.NameLanguage);
    taAdrAfterScroll();
}

void TfrmADR::setFlagDown(const QString& nameLanguage)
{
    for (QToolButton* flag : flagButtons)
        flag->setChecked(NameLanguageOfFlag(platform::Tag(flag)) == nameLanguage);
}

}  // namespace mainwindow
