/*
 * Implements the main window's life cycle. The constructor builds the widgets and then runs
 * FormCreate, which wires taAdr's AfterScroll to taAdrAfterScroll, localizes the captions, places
 * the flags and picks the starting regime. The first showEvent runs FormActivate once: it scales
 * the window to the screen, lays out the search controls, shows the last substance and may start
 * the online update. From then on, each scroll of taAdr refills the panes through
 * taAdrAfterScroll. The destructor saves the user settings together with CurrentMatter.
 */
#include "mainwindow/frmadr.h"

#include "controls/acombobox.h"
#include "controls/scaleform.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/handleredge.h"
#include "core/langtext.h"
#include "core/regulationselect.h"
#include "core/runstate.h"
#include "core/sysinfo.h"
#include "core/update/runonlineupdate.h"
#include "mainwindow/captionfit.h"
#include "mainwindow/layout.h"
#include "mainwindow/regimeswitch.h"
#include "mainwindow/statusbar.h"
#include "mainwindow/substancenavigator.h"
#include "platform/color.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

TfrmADR::TfrmADR(core::TRunState& run, core::Tdm& dm, const TStartResult& start, QWidget* parent)
    : platform::TMainForm(parent), m_run(run), m_dm(dm)
{
    setObjectName(u"frmADR"_s);
    // The components must exist before FormCreate, which reads and moves them.
    createComponents();
    FormCreate(start.command);
}

TfrmADR::~TfrmADR()
{
    // The current key is saved so the next start can return to it.
    SaveUserSettings(CurrentMatter());
}

void TfrmADR::log(const QString& text) const
{
    StartLog(text);
}

void TfrmADR::guarded(const std::function<void()>& handler)
{
    // Every handler runs inside core::AtHandlerEdge with the lang table and the interface
    // language.
    core::AtHandlerEdge(m_dm.taLang, m_run.UILanguage, handler);
}

QString TfrmADR::text(const QString& key, const QString& lineBreak) const
{
    return core::LangText(m_dm.taLang, key, u"main"_s, m_run.UILanguage, lineBreak);
}

void TfrmADR::FormCreate(const TStartCommand& command)
{
    // Once this is set, every scroll of taAdr refills the whole window.
    m_dm.taAdr.AfterScroll = [this](platform::TDataSet*) { taAdrAfterScroll(); };
    // This is the design size of the classification code; FormActivate restores it before scaling.
    m_classCodeFontSize = lblKlasKod->font().pointSize();
    PageControl2->setCurrentWidget(TabSheet4);
    QApplication::setApplicationName(core::ProductNames[core::ProductIndex]);
    ProgressBar2->setGeometry(202, 2, 398, StatusBar1->height() - 2);
    m_ready = 0;
    cbOznaceni->SetItemIndex(0);
    cbTyp->SetItemIndex(0);

    // For example, a 1920-pixel screen with cbText at x 300 gives a list width of 1600. The result
    // never falls below 0.
    cbText->SetDroppedWidth(std::max(0, screen()->size().width() - cbText->x() - 20));
    LocalizeCaptions(m_run.UILanguage);
    m_run.NameLanguage = m_run.UILanguage;
    setFlagDown(m_run.NameLanguage);
    applyHelp();
    log(u"Načtení jazykových výrazů"_s);
    miLang->menuAction()->setVisible(true);
    // Button 5 is the RID flag by Tag, shown only for the Czech interface.
    flagButtons[5]->setVisible(m_run.UILanguage == u"CZ"_s);
    ApplyAvailability();
    const auto& lefts = core::LanguageButtonLefts[core::HomeLanguageIndex];
    // LanguageButtonLefts follows LanguageCodes; the flag buttons follow their Tags.
    const int flagOfLanguage[6] = {0, 1, 3, 2, 4, 6};
    for (int l = 0; l < 6; ++l)
        flagButtons[flagOfLanguage[l]]->move(edNazev->x() + lefts[size_t(l)], flagButtons[0]->y());
    flagButtons[5]->move(edNazev->x() + 123, flagButtons[0]->y());
    log(u"Program připraven k zahájení činosti"_s);
    applyStartRegime(command);
    Navigator = new TSubstanceNavigator(*this, m_dm);
    wireNavigator();
}

void TfrmADR::applyStartRegime(const TStartCommand& command)
{
    core::UpdateModeAvailability();
    // The first available regime of the three is chosen. If none is available, RegulationSetIndex
    // keeps its earlier value. Only regimes 0 and 1 have a button to check.
    for (int regime = 0; regime < 3; ++regime)
        if (m_run.ModeAvailable[size_t(regime)]) {
            m_run.RegulationSetIndex = std::uint8_t(regime);
            break;
        }
    if (m_run.RegulationSetIndex == 0) {
        btnADR->setChecked(true);
        cbVersionChange(btnADR);
    } else if (m_run.RegulationSetIndex == 1) {
        btnRID->setChecked(true);
        cbVersionChange(btnRID);
    }
    // A substance from the command line sets the key and year here. FormActivate shows it later
    // through showLastMatter.
    if (command.substanceGiven) {
        m_run.LastMatter = command.lastMatter;
        m_run.RegVersionIndex = std::uint8_t(command.versionIndex);
        m_dm.taAdr.SetFilter(AdrFilter(m_run.RegVersionIndex, m_classFilter));
        applyColours();
        MarkRegimeButtons();
    }
}

void TfrmADR::applyColours()
{
    // Colours are stored as BGR values; autofill is needed for the palette's Window colour to be
    // painted.
    const auto paint = [](QWidget* widget, std::uint32_t bgr) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, platform::colorFromBgr(bgr));
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    };
    paint(Panel2, core::RegVersionColors[m_run.RegVersionIndex]);
    paint(centralWidget(), core::RegimeColors[m_run.RegulationSetIndex]);
}

void TfrmADR::showEvent(QShowEvent* event)
{
    platform::TMainForm::showEvent(event);
    if (!m_firstActivationDone)
        FormActivate();
}

void TfrmADR::FormActivate()
{
    m_firstActivationDone = true;
    // A long code of the row shown before must not become the base the scaling starts from.
    QFont classFont = lblKlasKod->font();
    classFont.setPointSize(m_classCodeFontSize);
    lblKlasKod->setFont(classFont);
    const QRect available = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    if (ScaleForm1->ScaleFactor() == 100 && (m_run.MaxWindow || m_run.ScaleFactor != 0)) {
        // The window takes the screen before it is measured, whatever the window manager does later.
        setGeometry(available);
        const int factor = m_run.MaxWindow ? FitScaleFactor(centralWidget()->size(), Panel1->size(), Panel2->height())
                                           : m_run.ScaleFactor;
        ScaleForm1->SetAutoScale(true);
        // A factor of 0 would leave nothing to scale back from.
        ScaleForm1->SetScaleFactor(std::max(1, factor));
        // The scaled size becomes the new base from which the panes shrink the code.
        m_classCodeFontSize = lblKlasKod->font().pointSize();
        showMaximized();
        const QPoint at = CentredBlock(centralWidget()->size(), Panel1->size(), Panel2->height(), 0);
        // Negative x values are clamped so the block never starts off the left edge.
        Panel1->move(std::max(0, at.x()), at.y());
    } else {
        ScaleForm1->SetAutoScale(false);
        ScaleForm1->SetScaleFactor(99);
    }
    ScaleMenusAndDialogs(ScaleForm1->ScaleFactor() == 99 ? 100 : ScaleForm1->ScaleFactor());
    FormResize();
    imgBook->move(imgBook->x(), TabSheet4->height() - 16);
    const TSearchTops tops = SearchControlTops(Panel2->height(), cbText->height(), cbTyp->height());
    cbTyp->move(cbTyp->x(), tops.cbTyp);
    cbText->move(cbText->x(), tops.cbText);
    cbText->setFocus();
    // Set before fitCaptions and the rest, because fitCaptions does nothing while m_ready is 0.
    m_ready = 1;
    // This is recomputed against the available geometry now that the window is on its screen.
    cbText->SetDroppedWidth(std::max(0, available.width() - cbText->x() - 20));
    MarkRegimeButtons();
    LayoutDangerLabels();
    showLastMatter();
    fitCaptions();
    // The update reports its own failures; the window carries on whatever it did.
    if (m_run.CheckUpdates && core::IsAdministrator())
        core::RunOnlineUpdate(m_dm, {[this](int maximum, int position) { UpdateProgress(maximum, position); }, {}, {}});
}

void TfrmADR::fitCaptions()
{
    // The fonts are final once the first activation has scaled the window.
    if (m_ready)
        FitCaptions(*centralWidget(), {lblKlasKod});
}

void TfrmADR::showLastMatter()
{
    if (m_run.LastMatter.isEmpty() || !m_dm.taAdr.Active())
        return;
    m_dm.taAdr.SetKey();
    // The key is split as CurrentMatter joins it: "123401" gives CISLO "1234" and NR "01". A
    // four-character key leaves NR unset.
    m_dm.taAdr.FieldByName(u"VERSION"_s)->SetAsString(QString::number(core::RegVersions[m_run.RegVersionIndex]));
    m_dm.taAdr.FieldByName(u"CISLO"_s)->SetAsString(m_run.LastMatter.left(4));
    if (m_run.LastMatter.size() > 4)
        m_dm.taAdr.FieldByName(u"NR"_s)->SetAsString(m_run.LastMatter.mid(4, 2));
    // GotoNearest lands on the closest row even without an exact match. The panes are then
    // refilled directly.
    m_dm.taAdr.GotoNearest();
    taAdrAfterScroll();
}

void TfrmADR::resizeEvent(QResizeEvent* event)
{
    platform::TMainForm::resizeEvent(event);
    FormResize();
}

void TfrmADR::FormResize()
{
    QWidget* central = centralWidget();
    Panel2->setGeometry(0, 0, central->width(), Panel2->height());
    // A maximised window keeps the Panel1 position that FormActivate centred.
    if (!m_run.MaxWindow) {
        const QPoint at = ResizedBlock(central->size(), Panel1->size(), Panel2->height());
        Panel1->move(std::max(0, at.x()), at.y());
    }
    // The name box width comes from the panel width and the scale factor, and never falls below 0.
    edNazev->resize(std::max(0, NameEditWidth(Panel1->width(), ScaleForm1->ScaleFactor())), edNazev->height());
}

QString TfrmADR::CurrentMatter() const
{
    // In a year without entries: the entry shown before it.
    if (!m_dm.taAdr.Active() || m_dm.taAdr.IsEmpty())
        return m_shownMatter.isEmpty() ? m_run.LastMatter : m_shownMatter;
    return m_dm.taAdr.FieldByName(u"CISLO"_s)->AsString() + m_dm.taAdr.FieldByName(u"NR"_s)->AsString();
}

void TfrmADR::taAdrAfterScroll()
{
    platform::TTable& adr = m_dm.taAdr;
    if (!adr.Active() || adr.IsEmpty()) {
        // A year without entries shows none, not the last one of another year, and says so.
        clearSubstanceHeader();
        edNazev->setPlaceholderText(text(u"SNotExists"_s));
        for (QLabel* picture : dangerLabels)
            picture->clear();
        layoutLabelCaptions();
        lblWGK->clear();
        imgWGK->clear();
        fillProvisionButtons();
        fillCarriagePanes();
        fillBookmarkMark();
        clearChemPanes();
        applyCommandAvailability();
        return;
    }
    // The key is recorded before the panes fill, so a later empty year can still report it.
    m_shownMatter = CurrentMatter();
    edNazev->setPlaceholderText({});
    fillSubstanceHeader();
    fillChemLaw();
    fillLabelRow();
    fillChemPages();
    fillSubstanceDetails();
    fillProvisionButtons();
    fillCarriagePanes();
    fillBookmarkMark();
    fillSafeDistances();
    applyCommandAvailability();
    fitCaptions();
    focusSearchBox();
}

void TfrmADR::UpdateProgress(int maximum, int position)
{
    // QProgressBar resets itself when its value falls outside a new range. Lowering the value
    // first prevents that reset.
    if (maximum < ProgressBar2->value())
        ProgressBar2->setValue(maximum);
    ProgressBar2->setMaximum(maximum);
    ProgressBar2->setValue(position);
    // This lets the bar repaint while the update keeps the event loop busy.
    QCoreApplication::processEvents();
}

void TfrmADR::StatusBar1DrawPanel(QPainter& painter, int panel, const QRect& rect)
{
    QFont font = StatusBar1->font();
    font.setBold(true);
    // save and restore keep the bold font and the pen from leaking into later painting.
    painter.save();
    painter.setFont(font);
    if (panel == 0) {
        painter.setPen(QColor(136, 136, 136));
        // The class mark is drawn only while panel 0 shows something other than the "SNoFilter"
        // text, that is, while a filter is on.
        if (StatusBar1->PanelText(0) != text(u"SNoFilter"_s))
            DrawClassMark(painter, rect, m_classFilter);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, StatusBar1->PanelText(0));
    } else if (panel == 2) {
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, StatusBar1->PanelText(2));
    }
    painter.restore();
}

}  // namespace mainwindow
