// The provision buttons of the vehicle, packing and tank tabs: their states for
// the current row and the pages they open.
#include "mainwindow/frmadr.h"

#include "core/cipheredtext.h"
#include "core/companions.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/regulationpages.h"
#include "core/runstate.h"
#include "mainwindow/captionfit.h"
#include "mainwindow/provisionbuttons.h"
#include "reference/frmppbhtml.h"

#include <QToolButton>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

// One entry per provision button: the member it fills, its object name, its tab and its slot on
// that tab. The slot gives its geometry.
struct TButtonPlace {
    TProvisionButton button;
    const char16_t* name;
    int page;  // 0 vehicle, 1 packing, 2 tank
    // Slot index on the tab. With four slots to a column, row 4 starts a second column.
    int row;
    // Empty: the regime captions name the button.
    const char16_t* captionKey;
};

// Ten buttons in all: six on the vehicle tab, two on packing and two on tank. ZUPP alone has an
// empty key, so fillProvisionButtons never sets its text.
constexpr TButtonPlace ButtonPlaces[] = {
    {TProvisionButton::ZvlUst, u"btnZvlUst", 0, 0, u"SBtnZvlUst"},
    {TProvisionButton::ZUPPK, u"btnZUPPK", 0, 1, u"SBtnZUPPK"},
    {TProvisionButton::ZUPLVL, u"btnZUPLVL", 0, 2, u"SBtnZUPLVL"},
    {TProvisionButton::NVMZU, u"btnNVMZU", 0, 3, u"SBtnNVMZU"},
    {TProvisionButton::ZUPP, u"btnZUPP", 0, 4, u""},
    {TProvisionButton::DNV, u"btnDNV", 0, 5, u"SBtnDNV"},
    {TProvisionButton::ZUPB, u"btnZUPB", 1, 0, u"SBtnZUPB"},
    {TProvisionButton::UOSB, u"btnUOSB", 1, 1, u"SBtnUOSB"},
    {TProvisionButton::ZUPC, u"btnZUPC", 2, 0, u"SBtnZUPC"},
    {TProvisionButton::ZUPPC, u"btnZUPPC", 2, 1, u"SBtnZUPPC"},
};

// The body of the special-provision page, with ADR 8.4 of the shown year after
// a rule when asked.
QString SupervisionPart(core::Tdm& dm)
{
    const QString text =
        core::ReadRegulationText(dm.taOdkazy, core::Run().UILanguage, u"8.4"_s, {}, dm.cm1, true, false, false);
    static const QString start = u"<!-- START 8.4 -->"_s;
    static const QString end = u"<!-- END 8.4 -->"_s;
    const qsizetype from = text.indexOf(start);
    // The end marker is searched from the start marker when one exists, so an end marker before it
    // is skipped.
    const qsizetype to = text.indexOf(end, from < 0 ? 0 : from);
    // If either marker is missing, the result is empty and the caller appends nothing.
    if (from < 0 || to < 0)
        return {};
    // Returns the text between the markers, without them, after a rule. Each start marker is 18
    // characters. With the start at 10 and the end at 100, mid takes 72 characters from position
    // 28.
    return u"<hr>"_s + text.mid(from + start.size(), to - from - start.size());
}

QString ProvisionPageHtml(const QString& body)
{
    // The stylesheet link is the program directory URL, then adr, then the RegVersions number for
    // the current version index, then .css.
    return u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
           u"charset=windows-1250\">"
           "<link rel=\"stylesheet\" type=\"text/css\" href=\""_s +
           core::ProgramDirUrl() + u"adr"_s + QString::number(core::RegVersions[core::Run().RegVersionIndex]) +
           u".css\"></head><body style=\"font-family: Arial; font-size: 16px\">"_s + body + u"</body></html>"_s;
}

}  // namespace

// Returns a reference to the member, so createProvisionButtons can store each new button through
// it. A value outside the listed cases yields btnZvlUst.
QToolButton*& TfrmADR::provisionButton(TProvisionButton button)
{
    switch (button) {
    case TProvisionButton::ZvlUst: return btnZvlUst;
    case TProvisionButton::UOSB: return btnUOSB;
    case TProvisionButton::ZUPPC: return btnZUPPC;
    case TProvisionButton::ZUPPK: return btnZUPPK;
    case TProvisionButton::ZUPLVL: return btnZUPLVL;
    case TProvisionButton::ZUPP: return btnZUPP;
    case TProvisionButton::DNV: return btnDNV;
    case TProvisionButton::NVMZU: return btnNVMZU;
    case TProvisionButton::ZUPC: return btnZUPC;
    case TProvisionButton::ZUPB: return btnZUPB;
    }
    return btnZvlUst;
}

void TfrmADR::createProvisionButtons()
{
    QWidget* pages[] = {TabSheet1, TabSheet2, TabSheet3};
    for (const TButtonPlace& place : ButtonPlaces) {
        auto* button = CreateComponent<QToolButton>(QString::fromUtf16(place.name), pages[place.page]);
        // Four to a column; on the vehicle tab right of the carriage forms and the quantity buttons.
        button->setGeometry((place.page == 0 ? 392 : 8) + place.row / 4 * 192, 8 + place.row % 4 * 46, 188, 42);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        const TProvisionButton which = place.button;
        // The enum value is captured by copy, so each lambda opens its own button's page. The call
        // runs through guarded.
        connect(button, &QToolButton::clicked, this, [this, which] { guarded([&] { provisionButtonClick(which); }); });
        // Stores the button in its member; the fill and click code read it back through
        // provisionButton.
        provisionButton(which) = button;
    }
}

void TfrmADR::fillProvisionButtons()
{
    platform::TTable& adr = m_dm.taAdr;
    // Without an open, non-empty table, the codes stay default and carriage counts as allowed.
    // Each button's enabled state is then decided on those empty codes.
    const bool row = adr.Active() && !adr.IsEmpty();
    const auto expandTags = [this](const QString& value) {
        return core::ExpandLangTags(m_dm.taLang, value, u"main"_s, m_run.UILanguage);
    };
    ProvisionCodes =
        row ? ReadProvisionCodes(adr, m_run.RegulationSetIndex, m_run.RegVersionIndex, expandTags) : TProvisionCodes{};
    CarriageProhibited = row && IsCarriageProhibited(adr, m_run.RegulationSetIndex);
    for (const TButtonPlace& place : ButtonPlaces) {
        QToolButton* button = provisionButton(place.button);
        // An empty key leaves the button's current text untouched.
        const QString key = QString::fromUtf16(place.captionKey);
        if (!key.isEmpty())
            button->setText(text(key));
        button->setEnabled(ProvisionButtonEnabled(place.button, ProvisionCodes, CarriageProhibited));
    }
    const TSupervisionLimit limit = SupervisionLimit(ProvisionCodes.operation, ProvisionCodes.substanceClass);
    // The DNV hint appears only when the supervision limit for the operation and class applies
    // always; otherwise it is cleared.
    btnDNV->setToolTip(limit.always ? text(u"SDNVHint"_s) : QString());
}

void TfrmADR::provisionButtonClick(TProvisionButton button)
{
    QToolButton* clicked = provisionButton(button);
    const bool radioactivePacking = button == TProvisionButton::ZUPB && ProvisionCodes.substanceClass == u"7"_s;
    // A button without a caption opens nothing. The exceptions are DNV, and ZUPB for class 7,
    // which go on even when blank.
    if (clicked->text().isEmpty() && button != TProvisionButton::DNV && !radioactivePacking)
        return;
    const TProvisionPage page =
        BuildProvisionPage(button, ProvisionCodes, m_dm.taZU, m_dm.taOdkazy, m_dm.taLang, m_dm.cm1);
    // A page that names a regulation paragraph opens the regulation there instead of the HTML
    // viewer.
    if (!page.regulationParagraph.isEmpty()) {
        openRegulation(page.regulationParagraph);
        return;
    }
    // A blank body is replaced by the SNoPageText notice in a paragraph.
    QString body = IsBlankPage(page.body) ? u"<p>"_s + text(u"SNoPageText"_s) + u"</p>"_s : page.body;
    if (page.appendSupervision)
        body += SupervisionPart(m_dm);
    reference::TfrmPPB_HTML form(m_dm, this);
    form.SetLanguage(m_run.UILanguage);
    // The title is the button caption up to its first newline.
    form.setWindowTitle(ButtonCaption(*clicked).section(u'\n', 0, 0));
    form.ShowHtml(ProvisionPageHtml(body));
}

}  // namespace mainwindow
