/*
 * Builds the national consignment note as a banded report and fills it from a TNoteReportSource.
 * The constructor lays out every band: a page header with the titles and note number, a title band
 * with six party boxes, the documents box and the item table header, a detail band printed once
 * per item record, and a summary band with the three signature boxes and the remarks. Labels start
 * empty, and SetLanguage fills the captions registered by key from the source's texts.
 * PrintNationalNote runs the whole sequence: it builds the report, sets the language, opens and
 * finds the note, fills the parties and vehicles, then prints, previews or hands the report back.
 * While items print, the detail band's BeforePrint records an environment remark that the summary
 * band's BeforePrint puts ahead of the remarks.
 */
#include "consignment/nltisk.h"

#include "consignment/tunnelcode.h"
#include "core/config.h"
#include "core/dangerlabels.h"
#include "core/runstate.h"

using namespace platform;

namespace consignment {

namespace {

// The source's text section in which every caption key is looked up.
const QString kSection = QStringLiteral("way-bill-print");
constexpr double kWidth = 720;       // A4 less the margins, in design pixels
constexpr double kHalf = 360;
// Worked heights: a party box is 16 + 6 × 13 = 94, a carrier box 188, the documents box starts at
// 376, and the item table header at 480, so the title band is 532 high.
constexpr double kRow = 13;          // a row of a party box
constexpr double kPartyHeight = 16 + 6 * kRow;
constexpr double kCarrierHeight = 2 * kPartyHeight;
constexpr double kDocsTop = 4 * kPartyHeight;
constexpr double kTableTop = kDocsTop + 104;  // header of the item table in the title band
constexpr double kTableHeader = 52;

// Item columns: left edge and width; the last one ends at the right edge.
struct TColumn {
    double left;
    double width;
};
// Each column starts where the previous one ends, and the last ends at 680 + 40 = 720, which is
// kWidth.
constexpr TColumn cPol{0, 30}, cUn{30, 52}, cName{82, 218}, cLabels{300, 60}, cGroup{360, 40}, cCode{400, 60},
    cTunnel{460, 45}, cPackages{505, 85}, cGross{590, 45}, cMass{635, 45}, cVolume{680, 40};
// This order matches the heading keys and numbers in buildTitle and the order of m_values in
// buildItems.
constexpr std::array<TColumn, 11> kColumns{cPol, cUn, cName, cLabels, cGroup, cCode, cTunnel, cPackages, cGross, cMass, cVolume};

TQRFont font(double size, bool bold = false, QColor color = Qt::black)
{
    TQRFont f;
    f.Size = size;
    f.Bold = bold;
    f.Color = color;
    return f;
}

// The brush is cleared unless filled is set, so the fill colour shows only on filled boxes such as
// the black title box and the grey table header.
TQRShape* box(TQRBand* band, const QString& name, double left, double top, double width, double height,
              QColor fill = Qt::white, bool filled = false)
{
    TQRShape* s = band->AddShape(name, TQRShapeType::qrsRectangle, left, top, width, height);
    s->Brush.Color = fill;
    s->Brush.Clear = !filled;
    return s;
}

// Removes every occurrence of the marker, so it never reaches the label and code formatting.
QString withoutNone(QString labels)
{
    return labels.remove(QStringLiteral("{--none--}"));
}

}  // namespace

// The right margin is 210 mm of A4 width, less the 10 mm left margin and the printable width
// converted from design pixels, so the page ends at kWidth. PrintIfEmpty lets a note without items
// still print its header, title and summary.
TqrnlTisk::TqrnlTisk(TNoteReportSource& source, QObject* owner) : TQuickRep(QStringLiteral("qrnlTisk"), owner), m_source(source)
{
    Page.LeftMargin = 10;
    Page.RightMargin = 210 - 10 - designToMm(kWidth);
    Page.TopMargin = 10;
    Page.BottomMargin = 10;
    Font = font(8);
    DataSet = &source.Items();
    PrintIfEmpty = true;
    buildPageHeader();
    buildTitle();
    buildItems();
    buildSummary();
}

// A label given a key is kept in m_captions, and SetLanguage sets its text. A label without a key
// stays empty until the caller sets it.
TQRLabel* TqrnlTisk::caption(TQRBand* band, const QString& name, const QString& key, double left, double top,
                             double size, bool bold)
{
    TQRLabel* l = band->AddLabel(name, left, top, QString());
    l->Font = font(size, bold);
    l->Transparent = true;
    if (!key.isEmpty())
        m_captions.emplace_back(l, key);
    return l;
}

// Adds the field to m_items, so buildItems must create that band first. The value is inset 2
// pixels on each side of its column.
TQRDBText* TqrnlTisk::column(const QString& name, const QString& field, double left, double width)
{
    TQRDBText* t = m_items->Add<TQRDBText>(name);
    t->DataSet = DataSet;
    t->DataField = field;
    t->SetBounds(left + 2, 2, width - 4, 16);
    t->AutoSize = false;
    t->Transparent = true;
    t->Font = font(7);
    t->Alignment = taCenter;
    return t;
}

// White titles sit in a black box 540 wide, the note number is centred in the box from 548 to the
// right edge, and the page counter sits under it.
void TqrnlTisk::buildPageHeader()
{
    TQRBand* band = AddBand(TQRBandType::rbPageHeader, QStringLiteral("PageHeaderBand1"), 78);
    box(band, QStringLiteral("shpTitle"), 0, 0, 540, 62, Qt::black, true);
    lblTitle = caption(band, QStringLiteral("lblTitle"), QStringLiteral("STitle"), 8, 4, 12, true);
    lblTitle2 = caption(band, QStringLiteral("lblTitle2"), QStringLiteral("STitle2"), 8, 24, 12, true);
    TQRLabel* regulation = caption(band, QStringLiteral("lbl5411"), QStringLiteral("S5_4_11"), 8, 46, 8);
    for (TQRLabel* l : {lblTitle, lblTitle2, regulation})
        l->Font.Color = Qt::white;
    box(band, QStringLiteral("shpNumber"), 548, 0, kWidth - 548, 62);
    lblNumber = caption(band, QStringLiteral("lblNumber"), QString(), 548, 20, 12, true);
    lblNumber->AutoSize = false;
    lblNumber->Width = kWidth - 548;
    lblNumber->Alignment = taCenter;
    auto* page = band->Add<TQRSysData>(QStringLiteral("qrsPage"));
    page->SetBounds(548, 62, kWidth - 548, 16);
    page->Alignment = taRightJustify;
    page->Font = font(8);
    page->Transparent = true;
}

// which indexes the headings, the box numbers and Parties together. Box 5 is the documents box, so
// the numbers skip it. Only the values from pbCarrier1 onwards get the double-height carrier box.
TqrnlTisk::TPartyLabels& TqrnlTisk::buildParty(TQRBand* band, TPartyBox which, double left, double top, double width)
{
    static const char* const headings[] = {"SSender", "SRecipient", "SLoadingPlace", "SUnloadingPlace", "STransporter1", "STransporter2"};
    static const int numbers[] = {1, 2, 3, 4, 6, 7};
    const bool carrier = which >= pbCarrier1;
    const QString p = QStringLiteral("P%1").arg(numbers[which]);
    TPartyLabels& l = Parties[which];
    box(band, QStringLiteral("shpBox") + p, left, top, width, carrier ? kCarrierHeight : kPartyHeight);
    caption(band, QStringLiteral("lblNo") + p, QString(), left + 4, top + 2, 8, true)->Caption = QString::number(numbers[which]);
    l.heading = caption(band, QStringLiteral("lblHead") + p, QString::fromLatin1(headings[which]), left + 18, top + 2, 8, true);
    const double rowTop = top + 16;
    const double valueLeft = left + 62;
    // Row i sits at rowTop + i × 13. Only the name value (row 0) is bold, and each value stretches
    // to 2 pixels short of the box's right edge.
    auto row = [&](int i, const char* key, TQRLabel*& cap, TQRLabel*& value, const char* name) {
        cap = caption(band, QStringLiteral("lblCap%1").arg(QLatin1String(name)) + p, QString::fromLatin1(key), left + 4,
                      rowTop + i * kRow, 7);
        value = caption(band, QStringLiteral("lbl%1").arg(QLatin1String(name)) + p, QString(), valueLeft, rowTop + i * kRow, 7, i == 0);
        value->AutoSize = false;
        value->Width = left + width - valueLeft - 2;
    };
    row(0, "SName", l.captionName, l.name, "Name");
    row(1, "SStreet", l.captionStreet, l.street, "Street");
    row(2, "SPlace", l.captionPlace, l.place, "Place");
    row(3, "SPhone", l.captionPhone, l.phone, "Phone");
    row(4, "SICO", l.captionIco, l.ico, "Ico");
    row(5, "SDIC", l.captionDic, l.dic, "Dic");
    // Fax shares the telephone row, in the box's right half.
    l.phone->Width = width / 2 - 64;
    // For a 360-wide box, the phone value is 116 wide, the fax caption starts at left + 180, and
    // the fax value runs from left + 220 for 138 pixels, ending at left + 358.
    l.captionFax = caption(band, QStringLiteral("lblCapFax") + p, QStringLiteral("SFax"), left + width / 2, rowTop + 3 * kRow, 7);
    l.fax = caption(band, QStringLiteral("lblFax") + p, QString(), left + width / 2 + 40, rowTop + 3 * kRow, 7);
    l.fax->AutoSize = false;
    l.fax->Width = width / 2 - 42;
    // The six vehicle lines fill rows 6 to 11. They fit only in the 188-high carrier boxes.
    if (carrier)
        for (int i = 0; i < 6; ++i) {
            l.vehicles[i] = caption(band, QStringLiteral("lblVehicle%1").arg(i + 1) + p, QString(), left + 4, rowTop + (6 + i) * kRow, 7);
            l.vehicles[i]->AutoSize = false;
            l.vehicles[i]->Width = width - 8;
        }
    return l;
}

void TqrnlTisk::buildTitle()
{
    TQRBand* band = AddBand(TQRBandType::rbTitle, QStringLiteral("TitleBand1"), kTableTop + kTableHeader);
    // The four left boxes stack at 0, 94, 188 and 282. The two carrier boxes on the right start at
    // 0 and 188 and reach the same depth of 376.
    for (int i = 0; i < 4; ++i)
        buildParty(band, TPartyBox(i), 0, i * kPartyHeight, kHalf);
    buildParty(band, pbCarrier1, kHalf, 0, kHalf);
    buildParty(band, pbCarrier2, kHalf, kCarrierHeight, kHalf);

    const double docsTop = kDocsTop;
    box(band, QStringLiteral("shpBox5"), 0, docsTop, kWidth, 58);
    caption(band, QStringLiteral("lblNoP5"), QString(), 4, docsTop + 2, 8, true)->Caption = QStringLiteral("5");
    caption(band, QStringLiteral("lblHeadP5"), QStringLiteral("SJoinDocuments"), 18, docsTop + 2, 8, true);
    caption(band, QStringLiteral("lblCapPPPN"), QStringLiteral("SPPPN"), 4, docsTop + 16, 7);
    lblPPPN = caption(band, QStringLiteral("lblPPPN"), QString(), 240, docsTop + 16, 7);
    lblPPPN->AutoSize = false;
    lblPPPN->Width = kWidth - 244;
    caption(band, QStringLiteral("lblCapOtherDocs"), QStringLiteral("SOtherDocuments"), 4, docsTop + 30, 7);
    mmOtherDocuments = band->Add<TQRMemo>(QStringLiteral("mmOtherDocuments"));
    mmOtherDocuments->SetBounds(240, docsTop + 30, kWidth - 244, 26);
    mmOtherDocuments->Font = font(7);
    mmOtherDocuments->Transparent = true;

    // The declaration fills docsTop + 62 to + 100, just above the item table header at docsTop +
    // 104. SetLanguage finds it by the name "mmDeclaration".
    auto* declaration = band->Add<TQRMemo>(QStringLiteral("mmDeclaration"));
    declaration->SetBounds(2, docsTop + 62, kWidth - 4, 38);
    declaration->Font = font(7, true);
    declaration->Transparent = true;

    box(band, QStringLiteral("shpTableHeader"), 0, kTableTop, kWidth, kTableHeader, QColor(0xC0, 0xC0, 0xC0), true);
    static const char* const keys[] = {"SItem", "SUN", "SMatterName", "SSafetySign", "SCaseClass", "SClassCode",
                                       "SP15A", "SPieceDesc", "SWeight", "SCargoWeigt", "SCapacity"};
    // The tunnel column carries no box number.
    static const char* const numbers[] = {"8", "9", "10", "11", "12", "13", "", "14", "15", "16", "17"};
    for (size_t i = 0; i < kColumns.size(); ++i) {
        const TColumn c = kColumns[i];
        // Each column except the first gets a divider at its left edge, shifted half a pixel to
        // centre the 1-pixel line on it.
        if (i > 0)
            band->AddShape(QStringLiteral("shpHeadLine%1").arg(i), TQRShapeType::qrsVertLine, c.left - 0.5, kTableTop, 1, kTableHeader);
        TQRLabel* number = caption(band, QStringLiteral("lblColNo%1").arg(i), QString(), c.left, kTableTop + 2, 7, true);
        number->Caption = QString::fromLatin1(numbers[i]);
        number->AutoSize = false;
        number->Width = c.width;
        number->Alignment = taCenter;
        TQRLabel* head = caption(band, QStringLiteral("lblColHead%1").arg(i), QString::fromLatin1(keys[i]), c.left + 1, kTableTop + 14, 6);
        head->AutoSize = false;
        head->WordWrap = true;
        // The packages heading (index 7) is cut to 24 pixels to leave room for the piece-count
        // subheading placed at kTableTop + 38.
        head->SetBounds(c.left + 1, kTableTop + 13, c.width - 2, i == 7 ? 24 : 38);
        head->Alignment = taCenter;
    }
    TQRLabel* count = caption(band, QStringLiteral("lblColHeadCount"), QStringLiteral("SPieceCount"), cPackages.left + 1, kTableTop + 38, 6);
    count->AutoSize = false;
    count->Width = cPackages.width - 2;
    count->Alignment = taCenter;
}

void TqrnlTisk::buildItems()
{
    // One detail band prints per item record. Its BeforePrint lays the row out again each time.
    m_items = AddBand(TQRBandType::rbDetail, QStringLiteral("QRBand2"), 62);
    m_items->Frame.DrawBottom = true;
    m_items->BeforePrint = [this](TQRBand* b, bool& p) { QRBand2BeforePrint(b, p); };
    // The entry line spans from the name column to the right edge. It is used only when an entry
    // is printed above the values.
    m_entry = caption(m_items, QStringLiteral("lblEntry"), QString(), cName.left + 2, 3, 7);
    m_entry->AutoSize = false;
    m_entry->Width = kWidth - cName.left - 4;

    TQRDBText* pol = column(QStringLiteral("QRDBText1"), QStringLiteral("POL"), cPol.left, cPol.width);
    TQRDBText* un = column(QStringLiteral("QRDBText2"), QStringLiteral("CISLO"), cUn.left, cUn.width);
    m_name = column(QStringLiteral("QRDBText3"), QStringLiteral("NAZEV"), cName.left, cName.width);
    m_name->Alignment = taLeftJustify;
    m_name->WordWrap = true;
    m_name->Height = 56;
    TQRDBText* labels = column(QStringLiteral("QRDBText4"), QStringLiteral("P3A"), cLabels.left, cLabels.width);
    TQRDBText* group = column(QStringLiteral("QRDBText5"), QStringLiteral("P4"), cGroup.left, cGroup.width);
    TQRDBText* code = column(QStringLiteral("QRDBText6"), QStringLiteral("P3B"), cCode.left, cCode.width);
    code->Height = 30;
    TQRDBText* tunnel = column(QStringLiteral("QRDBText12"), QStringLiteral("P15A"), cTunnel.left, cTunnel.width);
    TQRDBText* kind = column(QStringLiteral("QRDBText7"), QStringLiteral("DRUH_OBALU"), cPackages.left, cPackages.width);
    // Kind and count share the packages column. The count is kept outside m_values because
    // BeforePrint places it 20 pixels below the other values.
    m_packageCount = column(QStringLiteral("QRDBText8"), QStringLiteral("POCET_KS"), cPackages.left, cPackages.width);
    TQRDBText* gross = column(QStringLiteral("QRDBText9"), QStringLiteral("BRUTTO"), cGross.left, cGross.width);
    TQRDBText* mass = column(QStringLiteral("QRDBText10"), QStringLiteral("HMOTNOST"), cMass.left, cMass.width);
    TQRDBText* volume = column(QStringLiteral("QRDBText11"), QStringLiteral("OBJEM"), cVolume.left, cVolume.width);
    m_values = {pol, un, m_name, labels, group, code, tunnel, kind, gross, mass, volume};

    TQRDataSet* items = DataSet;
    // Reads the item record being printed at print time, not when the band is built.
    auto field = [items](const char* name) { return items->FieldText(QString::fromLatin1(name)); };
    // The entry of code "12" stands for the whole line: only the item number and the labels remain.
    auto blankUnderEntry = [this](TQRDBText* t, auto format) {
        t->OnPrint = [this, format](TQRPrintable*, QString& value) { value = entryReplacesLine() ? QString() : format(value); };
    };
    auto same = [](const QString& v) { return v; };
    blankUnderEntry(un, [](const QString& v) { return QStringLiteral("UN ") + v; });  // QRDBText2Print
    // The labels are never blanked, and they are built from P5 (with the marker removed) and P3A.
    labels->OnPrint = [field](TQRPrintable*, QString& value) {  // QRDBText4Print
        value = core::FormatDangerLabels(withoutNone(field("P5")), field("P3A"));
    };
    blankUnderEntry(code, [field](const QString&) {  // QRDBText6Print
        return core::FormatClassificationCode(withoutNone(field("P5")), field("P3A"), field("P3B"));
    });
    blankUnderEntry(tunnel, TunnelCodeText);  // QRDBText12Print
    for (TQRDBText* t : {group, kind, m_packageCount, gross, mass, volume})
        blankUnderEntry(t, same);

    // Runs 12 times, one line per column edge plus one at kWidth. The left edge, the edge after
    // the item number and the right edge are outer lines that always span the full row. The rest
    // are inner lines and are shortened when an entry line sits above.
    for (size_t i = 0; i <= kColumns.size(); ++i) {
        const double x = i < kColumns.size() ? kColumns[i].left : kWidth;
        TQRShape* line = m_items->AddShape(QStringLiteral("shpLine%1").arg(i), TQRShapeType::qrsVertLine, x - 0.5, 0, 1, 61);
        (i == 0 || i == kColumns.size() || i == 1 ? m_outerLines : m_innerLines).push_back(line);
    }
}

void TqrnlTisk::buildSummary()
{
    // The three signature boxes are a third of the width each and are numbered 18 to 20, after the
    // column numbers 8 to 17.
    TQRBand* band = AddBand(TQRBandType::rbSummary, QStringLiteral("QRBand3"), 108);
    band->BeforePrint = [this](TQRBand* b, bool& p) { QRBand3BeforePrint(b, p); };
    static const char* const headings[] = {"SPassedToTransporter", "SPassedToRecipient", "SReceived"};
    static const char* const signs[] = {"SSignSender", "SSignTransporter", "SSignResipient"};
    for (int i = 0; i < 3; ++i) {
        const double left = i * kWidth / 3;
        const QString n = QString::number(18 + i);
        box(band, QStringLiteral("shpBox") + n, left, 6, kWidth / 3, 84);
        caption(band, QStringLiteral("lblNo") + n, QString(), left + 4, 8, 8, true)->Caption = n;
        caption(band, QStringLiteral("lblHead") + n, QString::fromLatin1(headings[i]), left + 22, 8, 7, true);
        caption(band, QStringLiteral("lblDay") + n, QStringLiteral("SDay"), left + 4, 26, 7);
        caption(band, QStringLiteral("lblHours") + n, QStringLiteral("SHours"), left + 130, 26, 7);
        caption(band, QStringLiteral("lblSignWho") + n, QString::fromLatin1(signs[i]), left + 4, 44, 7);
        caption(band, QStringLiteral("lblSign") + n, QStringLiteral("SSign"), left + 4, 76, 6);
    }
    caption(band, QStringLiteral("lblRemarks"), QStringLiteral("SDescription"), 2, 94, 7, true);
    // The remarks frame and the footnote follow the remarks however far they grow.
    TQRChildBand* remarks = AddChildBand(band, QStringLiteral("ChildBand1"), 46);
    remarks->Frame = {true, true, true, true, Qt::black, 1};
    mmRemarks = remarks->Add<TQRMemo>(QStringLiteral("mmRemarks"));
    mmRemarks->SetBounds(4, 2, kWidth - 8, 42);
    mmRemarks->Font = font(7);
    mmRemarks->AutoStretch = true;
    mmRemarks->Transparent = true;
    // The footnote is a child of the remarks band, so it prints after the remarks frame.
    TQRChildBand* foot = AddChildBand(remarks, QStringLiteral("ChildBand2"), 40);
    TQRLabel* footnote = caption(foot, QStringLiteral("lblUnderLine"), QStringLiteral("SUnderLine"), 0, 20, 6);
    footnote->AutoSize = false;
    footnote->WordWrap = true;
    footnote->SetBounds(0, 20, kWidth, 24);
}

QString TqrnlTisk::text(const QString& key) const
{
    return m_source.Text(key, kSection, m_language);
}

// SetLanguage must run before the vehicle captions are used, because PrintNationalNote prepends
// VehicleCaptions to each vehicle value. The page counter and the declaration are found by name,
// so their object names must stay as built.
void TqrnlTisk::SetLanguage(const QString& language)
{
    m_language = language;
    for (const auto& [label, key] : m_captions)
        label->Caption = text(key);
    findChild<TQRSysData*>(QStringLiteral("qrsPage"))->Text = text(QStringLiteral("SPage")) + QLatin1Char(' ');
    findChild<TQRMemo*>(QStringLiteral("mmDeclaration"))->Lines = QStringList{text(QStringLiteral("SDeclaration"))};
    static const char* const vehicles[] = {"SCarLicplate", "SCatWeight", "SPlatformTrailerLicplate",
                                           "SPlatformTrailerWeight", "STrailerLicplate", "STrailerWeight"};
    for (int i = 0; i < 6; ++i)
        VehicleCaptions[i] = text(QString::fromLatin1(vehicles[i]));

    // A title caption longer than 60 characters drops both titles to size 10. For example, 61
    // characters gives 10 and 60 gives 12.
    const double titleSize = lblTitle->Caption.size() > 60 ? 10 : 12;
    lblTitle->Font.Size = titleSize;
    lblTitle2->Font.Size = titleSize;

    // The place value follows its caption, whatever length the language gives it.
    for (int i = 0; i < pbCount; ++i) {
        TPartyLabels& l = Parties[i];
        const double edge = i >= pbCarrier1 ? kWidth : kHalf;
        // Worked example for a left box: the caption starts at 4, and with a text width of 30 the
        // place starts at 37 and is 360 − 37 − 2 = 321 wide. Carrier boxes use kWidth as the edge.
        l.place->Left = l.captionPlace->Left + l.captionPlace->TextWidth() + 3;
        l.place->Width = edge - l.place->Left - 2;
    }
    // Clearing here lets every report run collect the remark again from its own items.
    m_environmentRemark.clear();
}

bool TqrnlTisk::entryReplacesLine() const
{
    // Both the entry text and its trimmed position "12" are needed. For such a row,
    // blankUnderEntry empties every column it was applied to.
    return !DataSet->FieldText(QStringLiteral("TEXT")).isEmpty() && DataSet->FieldText(QStringLiteral("TEXT_NAD")).trimmed() == QLatin1String("12");
}

void TqrnlTisk::QRBand2BeforePrint(TQRBand* band, bool&)
{
    const QString un = DataSet->FieldText(QStringLiteral("CISLO"));
    // Once any item qualifies, the remark stays set for the rest of the report, so the summary
    // shows it a single time.
    if (EnvironmentRemarkApplies(m_source, un, DataSet->FieldText(QStringLiteral("NR"))))
        m_environmentRemark = text(QStringLiteral("SDangerForEnvi"));

    const QString entry = DataSet->FieldText(QStringLiteral("TEXT"));
    const QString position = DataSet->FieldText(QStringLiteral("TEXT_NAD")).trimmed();
    // When an entry is present and EntryPosition ranks it below 11, it gets its own 20-pixel line
    // above the values. The band then grows from 62 to 82, and the inner lines start below that
    // line.
    const bool above = !entry.isEmpty() && EntryPosition(position) < 11;
    const double top = above ? 20 : 2;
    for (TQRDBText* t : m_values)
        t->Top = top;
    m_packageCount->Top = above ? 40 : 20;
    for (TQRShape* l : m_outerLines) {
        l->Top = 0;
        l->Height = above ? 81 : 61;
    }
    for (TQRShape* l : m_innerLines) {
        l->Top = above ? 21 : 0;
        l->Height = above ? 60 : 61;
    }
    band->Height = above ? 82 : 62;
    m_name->Font.Size = above ? 6 : 7;
    m_name->Height = above ? 60 : 58;
    // m_entry is reused for every row, so it is emptied when not above, or the previous row's
    // entry would print again.
    m_entry->Caption = above ? entry : QString();

    const QString name = DataSet->FieldText(QStringLiteral("NAZEV"));
    // The handler is reinstalled for each row to capture that row's values. Position "12" prints
    // the entry alone, "11" prints the entry then a space then the name (entry "X" and name "Y"
    // give "X Y"), and any other position prints the name.
    m_name->OnPrint = [entry, position, name](TQRPrintable*, QString& value) {
        if (!entry.isEmpty() && position == QLatin1String("12"))
            value = entry;
        else if (!entry.isEmpty() && position == QLatin1String("11"))
            value = entry + QLatin1Char(' ') + name;
        else
            value = name;
    };
}

void TqrnlTisk::QRBand3BeforePrint(TQRBand*, bool&)
{
    // Remarks becomes one memo line, and the environment remark, when set, is prepended as the
    // first line.
    mmRemarks->Lines = Remarks.isEmpty() ? QStringList() : QStringList{Remarks};
    if (!m_environmentRemark.isEmpty())
        mmRemarks->Lines.prepend(m_environmentRemark);
}

// With keep set, the caller receives the filled, unprinted report and owns it. Otherwise the
// report is previewed only when preview is asked for and automatic printing is off; in every other
// case it is printed, and nullptr is returned once the report is destroyed.
std::unique_ptr<TQuickRep> PrintNationalNote(TNoteReportSource& source, const QString& noteNumber, bool preview,
                                             const QString& language, bool keep)
{
    source.RefreshTables();
    auto report = std::make_unique<TqrnlTisk>(source);
    report->SetLanguage(language);
    // The items are opened for this note before printing, so the detail band iterates only its
    // records.
    source.OpenItems(noteNumber);
    const bool found = source.FindNote(noteNumber);
    // The requested number is shown even when the note is not found. found is passed to NoteField
    // for every value.
    report->lblNumber->Caption = noteNumber;
    auto note = [&](const char* field) { return NoteField(source, found, QString::fromLatin1(field)); };

    // These fields follow the order of Parties: sender, recipient, loading place, unloading place,
    // carrier 1 and carrier 2.
    static const char* const partyFields[] = {"ODESILATEL", "PRIJEMCE", "NAKLADKA", "VYKLADKA", "DOPRAVCE1", "DOPRAVCE2"};
    for (int i = 0; i < TqrnlTisk::pbCount; ++i) {
        const TParty party = FindParty(source, note(partyFields[i]));
        TqrnlTisk::TPartyLabels& l = report->Parties[i];
        l.name->Caption = party.name;
        l.street->Caption = party.street;
        // Carrier 1 always shows the town alone. Other boxes show "town, postcode", except that a
        // box with both empty gets an empty place.
        const bool townOnly = i == TqrnlTisk::pbCarrier1 || (party.town.isEmpty() && party.postcode.isEmpty());
        l.place->Caption = townOnly ? party.town : party.town + QStringLiteral(", ") + party.postcode;
        l.phone->Caption = party.phone;
        l.fax->Caption = party.fax;
        l.ico->Caption = party.companyNumber;
        l.dic->Caption = party.taxNumber;
    }
    static const char* const vehicleFields[] = {"SPZ_TV", "UHTV", "SPZ_N", "UHN", "SPZ_P", "UHP"};
    for (int carrier = 0; carrier < 2; ++carrier)
        for (int i = 0; i < 6; ++i) {
            // For example, carrier 2 and index 0 give the field "D2_SPZ_TV". Its value follows the
            // vehicle caption and a space.
            const QString field = QStringLiteral("D%1_").arg(carrier + 1) + QLatin1String(vehicleFields[i]);
            report->Parties[TqrnlTisk::pbCarrier1 + carrier].vehicles[i]->Caption =
                report->VehicleCaptions[i] + QLatin1Char(' ') + NoteField(source, found, field);
        }
    report->lblPPPN->Caption = note("POKYNY_PPN");
    report->mmOtherDocuments->Lines = QStringList{note("DOKLADY1")};
    // Kept in Remarks until the summary band's BeforePrint writes it into the memo.
    report->Remarks = note("POZNAMKY");

    if (keep)
        return report;
    if (preview && !core::Run().AutoPrintEnabled)
        report->Preview();
    else
        report->Print();
    return nullptr;
}

}  // namespace consignment
