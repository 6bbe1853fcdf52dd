/*
 * Builds the 2012 CMR report as one strings band that prints its whole page once per copy: head,
 * goods header, three fixed item rows and foot all sit in that band. Before each copy prints, the
 * band's BeforePrint takes that copy's colour, number and captions from a style table.
 * PrintCmrNote fills the note, sets both languages and the colour, then writes up to three items
 * from the data set into the fixed label rows, disables the unused rows, and returns the report or
 * previews or prints it.
 */
#include "consignment/qrcmr2012.h"

#include "platform/color.h"

using namespace platform;

namespace consignment {

namespace {

// Pen width of the heavy frames in a kept report.
constexpr double kKeptPen = 2;
// The first item row is measured from the bottom of the head and goods header.
constexpr double kItemsTop = TCmrLayout::kHeadHeight + TCmrLayout::kGoodsHeaderHeight;
// The foot begins 105 below the items' reference line.
constexpr double kFootTop = kItemsTop + 105;

struct TCopy {
    std::uint32_t color;
    const char* number;
    const char* caption;
};
// One entry per copy, indexed by the band's item index; the last four entries are empty, so those
// copies print no copy number and no copy captions.
constexpr std::array<TCopy, TfrmCMR2012::kCopies> kCopyStyles{{
    {0x7266B2, "1", "SForSender"},
    {0xCF8056, "2", "SForRecipient"},
    {0x849563, "3", "SForCarrier"},
    {0, "", ""}, {0, "", ""}, {0, "", ""}, {0, "", ""},
}};

}  // namespace

TfrmCMR2012::TfrmCMR2012(TNoteReportSource& source) : m_source(source)
{
    setObjectName(QStringLiteral("frmCMR2012"));
    qrCMR2012 = new TQuickRep(QStringLiteral("qrCMR2012"));
    setParent(qrCMR2012);
    TCmrLayout::SetPage(*qrCMR2012);
    QStringList copies;
    // The strings band prints its layout once for each string, so these seven strings give seven
    // pages.
    for (int i = 1; i <= kCopies; ++i)
        copies << QString::number(i);
    // One page tall: 297 - 16 - 1 = 280 mm, converted to design units.
    m_band = qrCMR2012->AddStringsBand(QStringLiteral("DetailBand1"), mmToDesign(297 - 16 - 1), copies);
    m_band->Frame = {true, true, true, true, Qt::black, 1};
    // The copy's texts must stand before the band measures itself, which is before its page starts.
    m_band->BeforePrint = [this](TQRBand*, bool&) { qrCMR2012StartPage(m_band->ItemIndex()); };
    Layout.Bands.push_back(m_band);
    Layout.addHead(m_band, 0);
    Layout.addGoodsHeader(m_band, TCmrLayout::kHeadHeight);
    // Head, goods header and foot share the one band, each placed by its top offset.
    Layout.addFoot(m_band, kFootTop);
    buildCopyTexts();
    buildItems();
}

void TfrmCMR2012::buildCopyTexts()
{
    auto side = [this](const QString& name, const QString& key, double top, double length, const QString& fixed) {
        // Rotated labels at x 1; the length becomes the height because the text runs upwards.
        TQRLabel* l = Layout.label(m_band, name, 1, top, 6, true);
        l->Rotation = 90;
        l->AutoSize = false;
        l->Height = length;
        l->Caption = fixed;
        Layout.CaptionLabels.push_back(l);
        if (!key.isEmpty())
            Layout.Captions.add(key, TCmrCaptions::cmFirstOnly, l);
    };
    // Along the left edge, reading upwards.
    side(QStringLiteral("lblSide115"), QString(), 600, 80, QStringLiteral("1 - 15"));
    side(QStringLiteral("lblSenderMustFill"), QStringLiteral("SSenderMustFill"), 200, 400, QString());
    side(QStringLiteral("lblSideAnd"), QStringLiteral("SAnd"), 690, 40, QString());
    side(QStringLiteral("lblSide2122"), QString(), 730, 80, QStringLiteral("21 + 22"));
    side(QStringLiteral("lblTranMustFill"), QStringLiteral("STranMustFill"), 810, 200, QString());

    const double L = TCmrLayout::kLeft, R = TCmrLayout::kWidth;
    // The copy number stands 30 from the right edge, at size 16; the two copy captions sit near
    // the bottom, the second line in italics.
    m_copyNumber = Layout.label(m_band, QStringLiteral("lblCopyNumber"), R - 30, 2, 16, true);
    m_copyCaption1 = Layout.label(m_band, QStringLiteral("lblCopyCaption1"), L + 3, 990, 8, true);
    m_copyCaption2 = Layout.label(m_band, QStringLiteral("lblCopyCaption2"), L + 3, 1004, 7);
    m_copyCaption2->Font.Italic = true;
    m_page = m_band->Add<TQRSysData>(QStringLiteral("qrsPage"));
    m_page->SetBounds(R - 120, 996, 118, 14);
    m_page->Alignment = taRightJustify;
    m_page->Font.Size = 7;
    m_page->Transparent = true;
    for (TQRCustomLabel* l : std::initializer_list<TQRCustomLabel*>{m_copyNumber, m_copyCaption1, m_copyCaption2, m_page})
        Layout.CaptionLabels.push_back(l);
}

void TfrmCMR2012::buildItems()
{
    const double L = TCmrLayout::kLeft;
    // Every row's labels are created at top 0 with names ending in the row number, e.g.
    // lblItemUN1; PrintCmrNote sets their tops for each item.
    for (int j = 0; j < kItemRows; ++j) {
        TItemRow& row = ItemRows[j];
        const QString n = QString::number(j + 1);
        auto item = [&](const char* name, double left, double width) {
            TQRLabel* l = Layout.label(m_band, QLatin1String(name) + n, left, 0, 6);
            l->AutoSize = false;
            l->Width = width;
            l->Height = 30;
            l->WordWrap = true;
            return l;
        };
        row.un = item("lblItemUN", L + 4, 52);
        row.name = item("lblItemName", L + 60, 320);
        row.entry = item("lblItemEntry", L + 64, 480);
        row.entry->Height = 14;
        row.cls = item("lblItemClass", L + 386, 46);
        row.group = item("lblItemGroup", L + 436, 52);
        row.tunnel = item("lblItemTunnel", L + 490, 54);
        row.mass = item("lblItemMass", L + 546, 76);
        row.volume = item("lblItemVolume", L + 626, TCmrLayout::kWidth - L - 630);
        row.un->Font.Size = 7;
        for (TQRLabel* l : {row.un, row.cls, row.group, row.tunnel, row.mass, row.volume})
            l->Alignment = taCenter;
    }
}

void TfrmCMR2012::SetLanguage(const QString& firstLanguage, const QString& secondLanguage)
{
    // Kept because qrCMR2012StartPage reads both languages for every copy, so this must run before
    // the report prints.
    m_first = firstLanguage;
    m_second = secondLanguage;
    Layout.setLanguage(m_source, firstLanguage, secondLanguage);
    m_page->Text = m_source.Text(QStringLiteral("SPage"), QStringLiteral("way-bill-print"), m_first) + QLatin1Char(' ');
}

void TfrmCMR2012::SetColors(const QColor& color)
{
    Layout.setColors(color);
}

void TfrmCMR2012::qrCMR2012StartPage(int copy)
{
    // An index outside 0 to 6 is clamped to the first or last style.
    const TCopy& c = kCopyStyles[qBound(0, copy, kCopies - 1)];
    SetColors(colorFromBgr(c.color));
    m_copyNumber->Caption = QString::fromLatin1(c.number);
    const QString key = QString::fromLatin1(c.caption);
    const QString section = QStringLiteral("way-bill-cmr");
    // An empty key clears the captions, so copies 4 to 7 do not keep the captions of copy 3.
    m_copyCaption1->Caption = key.isEmpty() ? QString() : m_source.Text(key, section, m_first);
    m_copyCaption2->Caption = key.isEmpty() ? QString() : m_source.Text(key, section, m_second);
}

std::unique_ptr<TQuickRep> PrintCmrNote(TNoteReportSource& source, const QString& noteNumber, const QString& firstLanguage,
                                        const QString& secondLanguage, bool keep, const QColor& color, bool preview)
{
    auto* form = new TfrmCMR2012(source);
    // Owned from here on, so an exception below frees the report and its form.
    std::unique_ptr<TQuickRep> report(form->qrCMR2012);
    source.OpenItems(noteNumber);
    form->Layout.fillNote(source, noteNumber, firstLanguage);
    form->SetLanguage(firstLanguage, secondLanguage);
    form->SetColors(color);

    TQRDataSet& items = source.Items();
    auto item = [&items](const char* field) { return items.FieldText(QString::fromLatin1(field)); };
    int j = 0;
    // The data set cursor and the row index advance together; items after the third are not shown.
    for (; !items.Eof() && j < TfrmCMR2012::kItemRows; items.Next(), ++j) {
        TfrmCMR2012::TItemRow& row = form->ItemRows[j];
        const QString entry = item("TEXT");
        const QString position = item("TEXT_NAD").trimmed();
        const QString name = item("NAZEV");
        row.group->Caption = CmrPackingGroup(items);
        row.name->Caption = !entry.isEmpty() && position == QLatin1String("11") ? entry + QLatin1Char(' ') + name : name;
        row.un->Caption = item("CISLO");
        row.cls->Caption = item("P3A");
        row.tunnel->Caption = item("P15A");
        row.entry->Caption = entry;
        row.mass->Caption = item("HMOTNOST");
        row.volume->Caption = item("OBJEM");

        // An entry at a position below 11 goes above its line. For row j = 1 without an entry
        // above, top = kItemsTop + 37 and the entry sits 16 lower at kItemsTop + 53. With an entry
        // above, top = kItemsTop + 44 and the entry sits 8 higher.
        const bool above = !entry.isEmpty() && EntryPosition(position) < 11;
        const double top = (above ? kItemsTop + 12 : kItemsTop + 5) + 32 * j;
        for (TQRLabel* l : {row.un, row.name, row.cls, row.group, row.tunnel, row.mass, row.volume})
            l->Top = top;
        row.entry->Left = TCmrLayout::kLeft + (above ? 8 : 64);
        row.entry->Top = above ? top - 8 : top + 16;
        const int length = int(row.name->Caption.size());
        if (above) {
            row.un->Font.Size = 5;
            row.name->Font.Size = length > 100 ? 4 : 5;
        } else {
            row.un->Font.Size = 7;
            row.name->Font.Size = length > 200 ? 4 : length > 100 ? 5 : 6;
        }
        // As in the older layout, position "11" joins the entry to the name, and "12" shows the
        // entry in place of name, tunnel, mass and volume.
        row.entry->Enabled = !entry.isEmpty() && position != QLatin1String("11");
        const bool lineReplaced = !entry.isEmpty() && position == QLatin1String("12");
        for (TQRLabel* l : {row.name, row.tunnel, row.mass, row.volume})
            l->Enabled = !lineReplaced;
    }
    // Rows with no item are disabled, so a single item leaves rows 2 and 3 blank.
    for (; j < TfrmCMR2012::kItemRows; ++j) {
        const TfrmCMR2012::TItemRow& r = form->ItemRows[j];
        for (TQRLabel* l : {r.un, r.name, r.entry, r.cls, r.group, r.tunnel, r.mass, r.volume})
            l->Enabled = false;
    }

    // The kept report is returned unprepared; SaveReportAsPdf prepares and saves it.
    if (keep) {
        for (TQRShape* s : form->Layout.HeavyFrames)
            s->Pen.Width = kKeptPen;
        return report;
    }
    if (preview)
        report->Preview();
    else
        report->Print();
    return nullptr;
}

}  // namespace consignment
