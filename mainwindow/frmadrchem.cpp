// The chemical-law page and the leak page of the main window: the symbols, phrases and CAS number of
// the entry beside its chemical-law page, and its safe distances above the distance page.
#include "mainwindow/frmadr.h"

#include "core/companions.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/htmlbrowser.h"
#include "core/htmltext.h"
#include "core/langtext.h"
#include "core/pagelink.h"
#include "core/regulationlookup.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "mainwindow/cachedpicture.h"
#include "mainwindow/chemlaw.h"
#include "mainwindow/chempage.h"
#include "mainwindow/distancepage.h"
#include "mainwindow/statementtables.h"
#include "mainwindow/substanceheader.h"
#include "mainwindow/substancenavigator.h"
#include "platform/browser/browserview.h"
#include "reference/frmppbhtml.h"

#include <QBuffer>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

// Both pages start below their top strip. The chemical-law page has the entry's data left of its
// page; the leak page keeps its left column for the sea pane and the classification block, and the
// distances and their page take the rest.
constexpr int PageTop = 64;
constexpr int PageBottom = 530;
constexpr int PageWidth = 774;
constexpr int ChemColumn = 264;
constexpr int LeakColumn = 300;
// A spill row is 44 pixels high: an 18-pixel caption over a 26-pixel note. The headings above the
// rows are 62 pixels high.
constexpr int DistanceRowHeight = 44;
constexpr int DistanceHeadingHeight = 62;

QLabel* placed(QLabel* label, int x, int y, int w, int h)
{
    // Every label made through this helper wraps its words, whatever its height.
    label->setGeometry(x, y, w, h);
    label->setWordWrap(true);
    return label;
}

void setBold(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

QString yearText()
{
    // The year follows the global run state at the time of the call.
    return QString::number(core::RegVersions[core::Run().RegVersionIndex]);
}

QString imagesDir()
{
    return core::Run().ProgramDir + u"images/"_s;
}

QString field(platform::TTable& table, const QString& name)
{
    return table.FieldByName(name)->AsString();
}

void showPage(platform::BrowserView& view, const QString& html)
{
    // When pages are shown from a file, anchor links are first rewritten to point at files, and
    // the same flag tells the browser how to show the page.
    core::ShowHtmlInBrowser(view, core::Run().HtmlFromFile ? core::AnchorLinksToFiles(html) : html, core::Run().HtmlFromFile);
}

// The picture goes into the page itself: a file rewritten for every entry could be shown from the
// engine's cache for the next one, and the user's data folder is no place pages may read from.
QString pngDataUrl(const QImage& image)
{
    // The PNG bytes are written to memory and base64-encoded into a data URL, so no file is
    // written.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return u"data:image/png;base64,"_s + QString::fromLatin1(png.toBase64());
}

}  // namespace

void TfrmADR::createChemPanes()
{
    const auto label = [this](const QString& name, QWidget* parent, int x, int y, int w, int h) {
        return placed(CreateComponent<QLabel>(name, parent), x, y, w, h);
    };
    GroupBox9 = CreateComponent<QGroupBox>(u"GroupBox9"_s, TabSheet6);
    GroupBox9->setGeometry(4, PageTop, ChemColumn - 8, PageBottom - PageTop);
    for (int i = 1; i <= 4; ++i) {
        // Four pictures, each with a caption under it, are placed 61 pixels apart: picture 1 at x
        // 8, 2 at 69, 3 at 130 and 4 at 191.
        QLabel* image = label(u"imgChem%1"_s.arg(i), GroupBox9, 8 + (i - 1) * 61, 22, 56, 56);
        image->setScaledContents(true);
        chemImages << image;
        QLabel* caption = label(u"lblChem%1"_s.arg(i), GroupBox9, 8 + (i - 1) * 61, 80, 56, 18);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        chemCaptions << caption;
    }
    // Caption above its value and, where the value may be missing, the notice in the value's place.
    int y = 108;
    // Each call adds a caption and a bold value 18 pixels below it, then moves y on by 48, so the
    // six rows start at 108, 156, 204, 252, 300 and 348. A notice, when asked for, takes the
    // value's place and starts hidden.
    const auto row = [&](const QString& caption, QLabel*& title, const QString& name, QLabel*& value,
                         const QString& noticeName = {}, QLabel** notice = nullptr) {
        title = label(caption, GroupBox9, 8, y, 240, 18);
        value = label(name, GroupBox9, 8, y + 18, 240, 22);
        setBold(value);
        if (notice) {
            *notice = label(noticeName, GroupBox9, 8, y + 18, 240, 22);
            (*notice)->hide();
        }
        y += 48;
    };
    row(u"Label8"_s, Label8, u"lblCAS"_s, lblCAS, u"lblCasNo"_s, &lblCasNo);
    row(u"LinkLabel1"_s, LinkLabel1, u"lblRVety"_s, lblRVety, u"lblRVetyNo"_s, &lblRVetyNo);
    row(u"LinkLabel2"_s, LinkLabel2, u"lblSVety"_s, lblSVety, u"lblSVetyNo"_s, &lblSVetyNo);
    row(u"Label15"_s, Label15, u"lblKarc"_s, lblKarc);
    row(u"Label3"_s, Label3, u"lblMuta"_s, lblMuta);
    row(u"Label16"_s, Label16, u"lblRepr"_s, lblRepr);
    WebBrowser1 = CreateComponent<platform::BrowserView>(u"WebBrowser1"_s, TabSheet6);
    WebBrowser1->setGeometry(ChemColumn, PageTop, PageWidth - ChemColumn, PageBottom - PageTop);
    // A clicked link is handed to WebBrowser1BeforeNavigate2, wrapped in guarded.
    WebBrowser1->setLinkHandler([this](const QString& target) { guarded([&] { WebBrowser1BeforeNavigate2(target); }); });

    // A grid: the headings of the three distances, then a row for small and one for large spills.
    const int columns[] = {LeakColumn + 178, LeakColumn + 276, LeakColumn + 374};
    // The three columns start at 478, 576 and 674, 98 apart. Each is 94 wide, which leaves 4
    // pixels between columns.
    constexpr int columnWidth = 94;
    lblFirst = label(u"lblFirst"_s, TabSheet5, columns[0], PageTop, columnWidth, DistanceHeadingHeight);
    lblThenDay = label(u"lblThenDay"_s, TabSheet5, columns[1], PageTop, columnWidth, DistanceHeadingHeight);
    lblThenNight = label(u"lblThenNight"_s, TabSheet5, columns[2], PageTop, columnWidth, DistanceHeadingHeight);
    for (QLabel* heading : {lblFirst, lblThenDay, lblThenNight}) {
        heading->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        QFont small = heading->font();
        // Headings are drawn at 85 per cent of the label's point size.
        small.setPointSizeF(small.pointSizeF() * 0.85);
        heading->setFont(small);
    }
    const auto spillRow = [&](int top, const QString& title, QLabel*& caption, const QString& info, QLabel*& note,
                              std::array<std::pair<const char16_t*, QLabel**>, 3> values) {
        // Each spill row has a bold caption, a note under it at 75 per cent size, and three
        // framed, bold, centred values, one under each heading. The pointers in values receive the
        // labels made for them.
        caption = label(title, TabSheet5, LeakColumn + 4, top, 170, 18);
        setBold(caption);
        note = label(info, TabSheet5, LeakColumn + 4, top + 18, 170, DistanceRowHeight - 18);
        QFont small = note->font();
        small.setPointSizeF(small.pointSizeF() * 0.75);
        note->setFont(small);
        for (size_t c = 0; c < 3; ++c) {
            QLabel* value = label(QString::fromUtf16(values[c].first), TabSheet5, columns[c], top + 2, columnWidth, 24);
            value->setFrameShape(QFrame::Box);
            value->setAlignment(Qt::AlignCenter);
            setBold(value);
            *values[c].second = value;
        }
    };
    // The small-spill row starts 2 pixels under the headings, at 64 + 62 + 2 = 128. The
    // large-spill row starts at 174, and the page below starts at 222, so it is 308 pixels high
    // and 474 wide.
    const int smallTop = PageTop + DistanceHeadingHeight + 2;
    const int largeTop = smallTop + DistanceRowHeight + 2;
    spillRow(smallTop, u"lblSmallSpills"_s, lblSmallSpills, u"lblSmallSpillsInfo"_s, lblSmallSpillsInfo,
             {{{u"lblFirstSmall", &lblFirstSmall}, {u"lblThenSmallDay", &lblThenSmallDay},
               {u"lblThenSmallNight", &lblThenSmallNight}}});
    spillRow(largeTop, u"lblLargeSpills"_s, lblLargeSpills, u"lblLargeSpillsInfo"_s, lblLargeSpillsInfo,
             {{{u"lblFirstLarge", &lblFirstLarge}, {u"lblThenLargeDay", &lblThenLargeDay},
               {u"lblThenLargeNight", &lblThenLargeNight}}});
    const int browserTop = largeTop + DistanceRowHeight + 4;
    WebBrowser2 = CreateComponent<platform::BrowserView>(u"WebBrowser2"_s, TabSheet5);
    WebBrowser2->setGeometry(LeakColumn, browserTop, PageWidth - LeakColumn, PageBottom - browserTop);
    WebBrowser2->setLinkHandler([this](const QString& target) { guarded([&] { WebBrowser2BeforeNavigate2(target); }); });
}

void TfrmADR::localizeChemCaptions(const QString& language)
{
    const auto lang = [&](const QString& key) { return core::LangText(m_dm.taLang, key, u"main"_s, language); };
    // Spill and distance texts come from the dist section, and the other captions come from main.
    const auto dist = [&](const QString& key) { return core::LangText(m_dm.taLang, key, u"dist"_s, language); };
    GroupBox9->setTitle(lang(u"SChemLaw"_s));
    const std::pair<QLabel*, const char16_t*> captions[] = {
        {Label8, u"SCAS"}, {LinkLabel1, u"SRSentences"}, {LinkLabel2, u"SSSentences"}, {Label15, u"SKarc"},
        {Label3, u"SMuta"}, {Label16, u"SRepr"},       {lblCasNo, u"SRSNo"},          {lblRVetyNo, u"SRSNo"},
        {lblSVetyNo, u"SRSNo"}};
    for (const auto& [control, key] : captions)
        control->setText(lang(QString::fromUtf16(key)));
    lblKarc->setToolTip(lang(u"SKarcHint"_s));
    lblMuta->setToolTip(lang(u"SMutaHint"_s));
    lblRepr->setToolTip(lang(u"SReprHint"_s));
    lblSmallSpills->setText(dist(u"SSmallSpills"_s));
    lblSmallSpillsInfo->setText(dist(u"SSmallSpillsInfo"_s));
    lblLargeSpills->setText(dist(u"SLargeSpills"_s));
    lblLargeSpillsInfo->setText(dist(u"SLargeSpillsInfo"_s));
    lblFirst->setText(dist(u"SFirst"_s));
    // The day heading reads the SThen text, a colon, the day word and the unit; the night heading
    // reads the night word and the unit.
    lblThenDay->setText(dist(u"SThen"_s) + u": "_s + dist(u"SDay"_s) + u' ' + dist(u"SKm"_s));
    lblThenNight->setText(dist(u"SNight"_s) + u' ' + dist(u"SKm"_s));
}

void TfrmADR::fillChemLaw()
{
    platform::TTable& adr = m_dm.taAdr;
    const QString year = yearText();
    const QString un = field(adr, u"CISLO"_s);
    // Phrases and the shown values are cleared first, so nothing of the previous entry stays when
    // no phrase record matches.
    RPhrases.clear();
    SPhrases.clear();
    lblRVety->clear();
    lblSVety->clear();
    lblCAS->clear();

    platform::TTable& vety = m_dm.taVety;
    const bool found = vety.FindKey({year, un});
    const auto showPhrases = [](QLabel* value, QLabel* notice, const QString& phrases) {
        value->setText(phrases);
        // A phrase text of a single dash counts as not stated, as an empty one does: the value is
        // hidden and its notice is shown.
        const bool stated = !phrases.isEmpty() && phrases != u"-"_s;
        value->setVisible(stated);
        notice->setVisible(!stated);
    };
    if (found) {
        RPhrases = field(vety, u"RVETY"_s);
        SPhrases = field(vety, u"SVETY"_s);
        showPhrases(lblRVety, lblRVetyNo, RPhrases);
        showPhrases(lblSVety, lblSVetyNo, SPhrases);
        const QString cas = field(vety, u"CAS"_s);
        lblCAS->setText(cas);
        lblCAS->setVisible(!cas.isEmpty());
        lblCasNo->setVisible(cas.isEmpty());
        lblKarc->setText(field(vety, u"KARC"_s));
        lblMuta->setText(field(vety, u"MUTA"_s));
        lblRepr->setText(field(vety, u"REPR"_s));
        // This runs after the phrases are read. It sets the phrase tooltips and
        // PhraseDerivedSymbols, which the symbol fallback below uses.
        taVetyAfterScroll();
    } else {
        for (QLabel* value : {lblRVety, lblSVety, lblCAS})
            value->hide();
        for (QLabel* notice : {lblRVetyNo, lblSVetyNo, lblCasNo})
            notice->show();
        lblRVety->setToolTip({});
        lblSVety->setToolTip({});
        for (QLabel* category : {lblKarc, lblMuta, lblRepr})
            category->clear();
        // With no record the derived symbols are emptied, so the fallback below finds nothing.
        PhraseDerivedSymbols = {};
    }

    // The CHEM field, when the table has one, holds symbols separated by spaces. Missing words
    // give empty symbols, and words past the fourth are ignored, so "A B" gives A, B, empty and
    // empty.
    const QStringList words =
        adr.FindField(u"CHEM"_s) ? field(adr, u"CHEM"_s).split(u' ', Qt::SkipEmptyParts) : QStringList();
    for (int i = 0; i < 4; ++i) {
        ChemSymbols[size_t(i)] = words.value(i);
        chemCaptions[i]->setText(ShowChemSymbol(ChemSymbols[size_t(i)], chemImages[i]));
    }
    // The phrase-derived symbols are used only when the first CHEM symbol shows no caption, and
    // each one fills only a place where it has a symbol.
    if (chemCaptions[0]->text().isEmpty())
        for (int i = 0; i < 4; ++i)
            if (!PhraseDerivedSymbols[size_t(i)].isEmpty())
                chemCaptions[i]->setText(ShowChemSymbol(PhraseDerivedSymbols[size_t(i)], chemImages[i]));
    // This runs last, so when a chemical record exists its RPhrases and SPhrases replace those
    // from the phrase table.
    LoadChemRecord(year, un);
}

void TfrmADR::taVetyAfterScroll()
{
    platform::TTable& vety = m_dm.taVety;
    const QString rPhrases = field(vety, u"RVETY"_s);
    lblRVety->setToolTip(PhraseHint(m_dm.taLookup, yearText(), rPhrases, u"R"_s, m_run.UILanguage));
    // The symbols are derived from the R phrases only.
    PhraseDerivedSymbols = PhraseSymbols(rPhrases);
    lblSVety->setToolTip(PhraseHint(m_dm.taLookup, yearText(), field(vety, u"SVETY"_s), u"S"_s, m_run.UILanguage));
}

QString TfrmADR::ShowChemSymbol(const QString& symbol, QLabel* image)
{
    const TChemPicture picture = ChemSymbolPicture(symbol, m_run.RegVersionIndex);
    // An empty picture name means there is no picture: the image and its tooltip are cleared and
    // no caption is returned.
    if (picture.name.isEmpty()) {
        image->clear();
        image->setToolTip({});
        return {};
    }
    const auto incode = [this](const QString& key) {
        // An empty key gives an empty text without a lookup.
        return key.isEmpty() ? QString() : core::LangText(m_dm.taLang, key, u"incode"_s, m_run.UILanguage);
    };
    image->setPixmap(CachedPicture(imagesDir() + ChemPictureFile(picture)));
    // A water-hazard picture gets the symbol between dashes followed by the SB19SpecLit text; any
    // other picture gets the symbol's hint from the incode section.
    image->setToolTip(picture.waterHazard ? u'-' + symbol + u"- "_s + text(u"SB19SpecLit"_s)
                                          : incode(ChemSymbolHintKey(symbol)));
    return incode(ChemSymbolCaptionKey(symbol));
}

void TfrmADR::LoadChemRecord(const QString& year, const QString& un)
{
    platform::TTable& chem = m_dm.taChem;
    // Without a record, RPhrases and SPhrases keep what fillChemLaw set.
    if (!chem.FindKey({year, un}))
        return;
    // Each text gets a leading plus, and every dash becomes two pluses, so "a-b" becomes "+a++b".
    RPhrases = u'+' + field(chem, u"DSD_R"_s).replace(u'-', u"++"_s);
    SPhrases = u'+' + field(chem, u"DSD_S"_s).replace(u'-', u"++"_s);
}

void TfrmADR::fillChemPages()
{
    platform::TTable& adr = m_dm.taAdr;
    const QString rowVersion = field(adr, u"VERSION"_s);
    const QString language = m_run.UILanguage;
    TChemPageInput input;
    input.year = yearText();
    input.un = field(adr, u"CISLO"_s);
    input.labelList = LabelList;
    input.substanceClass = SubstanceClass;
    // The class codes are expanded with two callbacks: one replaces language tags from the main
    // section, and the other formats each code line against the row's version.
    const TClassCodeText classCodes = ClassCodeText(
        ClassCodes, [&](const QString& item) { return core::ExpandLangTags(m_dm.taLang, item, u"main"_s, language); },
        [&](const QString& item) {
            return core::FormatClassCodeLine(m_dm.taP3B, SubstanceClass, item, language, rowVersion, false);
        });
    input.classCodes = classCodes.caption;
    // A title holds plain lines.
    input.classCodesHint = QString(classCodes.hint).replace(u"<br>"_s, u"\r\n"_s);
    input.packingGroup = PackingGroup;
    // The hazard-number column is P20 plus the regulation-set prefix when the table has that
    // column, and plain P20 otherwise.
    const QString hazardColumn = u"P20"_s + core::RegulationSetPrefixes[m_run.RegulationSetIndex];
    input.hazardNumber = field(adr, adr.FindField(hazardColumn) ? hazardColumn : u"P20"_s);
    input.hazardHint = core::FieldByVersionId(m_dm.taP20, input.hazardNumber, language, rowVersion);
    QStringList names;
    const QString byRegulation = text(u"SNameByRegulation"_s);
    // There is one name for each language of the home order. Each name is decoded by cm1, trimmed
    // and HTML-escaped, then followed by its source in brackets; the names are joined with line
    // breaks.
    for (const QString& code : core::LanguageOrders[core::HomeLanguageIndex])
        names << m_dm.cm1.DecodeString(field(adr, code)).trimmed().toHtmlEscaped() + u" ("_s + byRegulation +
                     u" ADR "_s + input.year + u' ' + code + u')';
    input.adrNames = names.join(u"<br>"_s);
    TStatementSources sources{m_dm.taLookup, m_dm.taPVety, m_dm.taLang, language};
    showPage(*WebBrowser1, BuildChemPage(input, sources, m_dm.taChem, m_dm.taChemSyn, imagesDir()));

    // The distances and their picture are read for the row's version and un.
    const TSafeDistances distances = ReadSafeDistances(m_dm.taDistances, rowVersion, input.un);
    const QString picture = distancePictureUrl(language, m_run.LanguageIndex, distances);
    showPage(*WebBrowser2, BuildDistancePage(distances, picture, m_dm.taLang, language, m_dm.taOdkazy, m_dm.cm1));
}

QString TfrmADR::distancePictureUrl(const QString& languageColumn, int languageIndex, const TSafeDistances& distances)
{
    // Everything the picture is drawn from: the program's picture, the language and the values.
    const QString key = QStringList{imagesDir(), languageColumn, QString::number(languageIndex),
                                    distances.found ? QStringList(distances.values.begin(), distances.values.end())
                                                          .join(u'|')
                                                    : u"-"_s}
                            .join(u'\n');
    // The picture is redrawn only when the key changes. The key joins the images folder, the
    // language column, the language index and the values joined by bars, or a dash when none are
    // found, so an entry with the same values reuses the last URL.
    if (key != m_distancePictureKey) {
        const QString suffix = DistancePictureSuffix(languageIndex);
        try {
            m_distancePictureUrl = pngDataUrl(
                DrawDistancePicture(imagesDir(), suffix, distances, m_dm.taLang, languageColumn, languageIndex));
        } catch (const std::runtime_error&) {
            // A runtime_error while drawing is taken as a missing picture: the bv3 file for the
            // language suffix is logged and the URL is left empty.
            LogMissingPicture(imagesDir() + u"bv3"_s + suffix + u".gif"_s);
            m_distancePictureUrl.clear();
        }
        // The key is stored even after a failure, so the same inputs are not drawn again.
        m_distancePictureKey = key;
    }
    return m_distancePictureUrl;
}

void TfrmADR::fillSafeDistances()
{
    platform::TTable& adr = m_dm.taAdr;
    const TSafeDistances distances =
        ReadSafeDistances(m_dm.taDistances, field(adr, u"VERSION"_s), field(adr, u"CISLO"_s));
    // When no distances are found, every value shows the not-noted text from the dist section.
    const QString notNoted = core::LangText(m_dm.taLang, u"SNotNoted"_s, u"dist"_s, m_run.UILanguage);
    QLabel* const values[] = {lblFirstSmall, lblThenSmallDay, lblThenSmallNight,
                              lblFirstLarge, lblThenLargeDay, lblThenLargeNight};
    // The six labels follow the order of the values: first, day and night for small spills, then
    // the same three for large spills.
    for (size_t i = 0; i < 6; ++i)
        values[i]->setText(distances.found ? distances.values[i] : notNoted);
}

void TfrmADR::clearChemPanes()
{
    // Everything fillChemLaw, fillSafeDistances and fillChemPages fill is cleared, and the notices
    // are hidden too, so an empty window shows neither values nor notices.
    RPhrases.clear();
    SPhrases.clear();
    ChemSymbols = {};
    PhraseDerivedSymbols = {};
    for (QLabel* value : {lblCAS, lblRVety, lblSVety, lblKarc, lblMuta, lblRepr, lblFirstSmall, lblThenSmallDay,
                          lblThenSmallNight, lblFirstLarge, lblThenLargeDay, lblThenLargeNight})
        value->clear();
    for (QLabel* notice : {lblRVetyNo, lblSVetyNo, lblCasNo})
        notice->hide();
    for (int i = 0; i < 4; ++i) {
        chemImages[i]->clear();
        chemImages[i]->setToolTip({});
        chemCaptions[i]->clear();
    }
    // Empty pages replace the contents of both browsers.
    showPage(*WebBrowser1, {});
    showPage(*WebBrowser2, {});
}

void TfrmADR::WebBrowser1BeforeNavigate2(const QString& target)
{
    platform::TTable& adr = m_dm.taAdr;
    QString hCodes, classes;
    // The H codes and classes come from the chemical record of the current entry; with no row or
    // no record they stay empty.
    if (adr.Active() && !adr.IsEmpty() && m_dm.taChem.FindKey({yearText(), field(adr, u"CISLO"_s)})) {
        hCodes = field(m_dm.taChem, u"CLP_H"_s);
        classes = field(m_dm.taChem, u"CLP_KLAS"_s);
    }
    TStatementSources sources{m_dm.taLookup, m_dm.taPVety, m_dm.taLang, m_run.UILanguage};
    reference::TfrmPPB_HTML form(m_dm, this);
    form.SetLanguage(m_run.UILanguage);
    form.setWindowTitle(text(u"SPVetyTitle"_s, u"\r\n"_s));
    // The page for the clicked link is built from the statement sources, the H codes and the
    // classes, and is shown in its own window.
    form.ShowHtml(StatementLinkPage(sources, target, hCodes, classes));
}

void TfrmADR::WebBrowser2BeforeNavigate2(const QString& target)
{
    // The target is routed with the standard link form. The kinds Ignore, FormCode and
    // ShowAgreement do nothing on this page.
    const core::TPageLink link = core::RoutePageLink(target, core::TPageLinkForm::Standard, m_run.HtmlFromFile);
    switch (link.kind) {
    case core::TPageLink::OpenPackaging:
        openPackaging(link.text);
        break;
    case core::TPageLink::GotoSubstance:
        // Going to a substance needs a navigator; without one the link is ignored.
        if (Navigator)
            Navigator->WMGotoSubstance(link.number, -1);
        break;
    case core::TPageLink::OpenRegulation:
        openRegulation(link.text);
        break;
    case core::TPageLink::ScrollToAnchor:
        core::ScrollToAnchor(*WebBrowser2, link.text);
        break;
    case core::TPageLink::Ignore:
    case core::TPageLink::FormCode:
    case core::TPageLink::ShowAgreement:
        break;
    }
}

}  // namespace mainwindow
