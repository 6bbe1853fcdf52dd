/*
 * Builds the older CMR report around the note's item data set: a title band with the form's head,
 * a column header with the page number and goods captions, one detail band per item, a summary
 * foot with an emblem, and a page footer that stays disabled unless the report is kept. Before
 * each item prints, the detail band's controls are laid out again, because the position code of
 * the item's extra entry decides whether that entry stands above the line, replaces it or is
 * joined to the name. PrintOldCmrNote creates the form, opens the items, sets captions and note
 * data, then returns the report or previews or prints it.
 */
#include "consignment/qrcmr.h"

#include "consignment/tunnelcode.h"
#include "core/dangerlabels.h"

using namespace platform;

namespace consignment {

namespace {

// LANG section of both the page caption and the tunnel column caption.
const QString kPrintSection = QStringLiteral("way-bill-print");
// The second lines of the layout are German; a note in English or German goes without them.
const QString kSecondLanguage = QStringLiteral("DE");

}  // namespace

TfrmCMR::TfrmCMR(TNoteReportSource& source) : m_source(source)
{
    setObjectName(QStringLiteral("frmCMR"));
    qrCMR = new TQuickRep(QStringLiteral("qrCMR"));
    // The report becomes the QObject parent of the form, so deleting the report through the
    // unique_ptr also deletes the form.
    setParent(qrCMR);
    TCmrLayout::SetPage(*qrCMR);
    // Must be set before buildItems, which reads qrCMR->DataSet to bind every column.
    qrCMR->DataSet = &source.Items();

    TQRBand* title = qrCMR->AddBand(TQRBandType::rbTitle, QStringLiteral("TitleBand1"), TCmrLayout::kHeadHeight);
    Layout.addHead(title, 0);
    // Only the 2012 form carries the heavy carrier's frames.
    for (TQRShape* s : Layout.HeavyFrames)
        s->Pen.Width = 1;
    // The band is 14 taller than the goods header, so the page number gets a strip above it;
    // addGoodsHeader therefore starts at 14.
    TQRBand* header = qrCMR->AddBand(TQRBandType::rbColumnHeader, QStringLiteral("ColumnHeaderBand1"),
                                     TCmrLayout::kGoodsHeaderHeight + 14);
    m_page = header->Add<TQRSysData>(QStringLiteral("qrsPage"));
    m_page->SetBounds(TCmrLayout::kWidth - 120, 0, 118, 14);
    m_page->Alignment = taRightJustify;
    m_page->Font.Size = 7;
    m_page->Transparent = true;
    Layout.addGoodsHeader(header, 14);
    // Same left edge as the tunnel column, L + 490, in buildItems.
    m_tunnelHeader = Layout.label(header, QStringLiteral("lblP15A"), TCmrLayout::kLeft + 490, 58, 5.5, true);
    buildItems(qrCMR->AddBand(TQRBandType::rbDetail, QStringLiteral("QRBand4"), 32));

    TQRBand* foot = qrCMR->AddBand(TQRBandType::rbSummary, QStringLiteral("SummaryBand1"), TCmrLayout::kFootHeight);
    Layout.addFoot(foot, 0);
    addEmblem(foot, TCmrLayout::kWidth - 80, 325, &FootEmblem);
    // The footer carries a second emblem; PrintOldCmrNote enables it and hides the foot emblem
    // when the report is kept.
    PageFooter = qrCMR->AddBand(TQRBandType::rbPageFooter, QStringLiteral("PageFooterBand1"), 50);
    PageFooter->Enabled = false;
    addEmblem(PageFooter, TCmrLayout::kWidth - 80, 4, nullptr);
}

// Draws a grey 70 by 42 oval with centred letters 10 below its top; when parts is given, both
// pieces are stored there so the caller can disable them later.
void TfrmCMR::addEmblem(TQRBand* band, double left, double top, std::vector<TQRPrintable*>* parts)
{
    TQRShape* oval = band->AddShape(QStringLiteral("shpEmblem"), TQRShapeType::qrsCircle, left, top, 70, 42);
    oval->Pen.Color = Qt::gray;
    oval->Pen.Width = 2;
    oval->Brush.Clear = true;
    TQRLabel* letters = Layout.label(band, QStringLiteral("lblEmblem"), left, top + 10, 14, true);
    letters->Caption = QStringLiteral("CMR");
    letters->AutoSize = false;
    letters->Width = 70;
    letters->Alignment = taCenter;
    letters->Font.Color = Qt::gray;
    if (parts)
        *parts = {oval, letters};
}

void TfrmCMR::buildItems(TQRBand* band)
{
    band->BeforePrint = [this](TQRBand* b, bool& p) { QRBand4BeforePrint(b, p); };
    TQRDataSet* items = qrCMR->DataSet;
    const double L = TCmrLayout::kLeft;
    auto column = [&](const char* name, const char* field, double left, double width) {
        auto* t = band->Add<TQRDBText>(QString::fromLatin1(name));
        t->DataSet = items;
        t->DataField = QString::fromLatin1(field);
        t->SetBounds(left, 2, width, 14);
        t->AutoSize = false;
        t->WordWrap = true;
        t->Transparent = true;
        t->Font.Size = 6;
        t->Alignment = taCenter;
        return t;
    };
    m_un = column("QRDBText4", "CISLO", L + 2, 56);
    m_name = column("QRDBText3", "NAZEV", L + 60, 320);
    m_name->Alignment = taLeftJustify;
    m_name->Height = 20;
    m_labels = column("QRDBText6", "P5", L + 386, 46);
    m_group = column("QRDBText5", "P4", L + 436, 52);
    m_group->Height = 28;
    m_tunnel = column("QRDBText11", "P15A", L + 490, 54);
    m_mass = column("QRDBText9", "HMOTNOST", L + 546, 76);
    // Left L + 626 and width kWidth - L - 630 put the right edge 4 short of kWidth, so the volume
    // takes the rest of the row.
    m_volume = column("QRDBText10", "OBJEM", L + 626, TCmrLayout::kWidth - L - 630);
    // Overlaps the name column; QRBand4BeforePrint moves it above or below the line for each item.
    m_entry = column("QRDBText12", "TEXT", L + 64, 480);
    m_entry->Alignment = taLeftJustify;

    auto field = [items](const char* name) { return items->FieldText(QString::fromLatin1(name)); };
    // True for an item whose entry stands at position "12"; the UN column then prints nothing
    // instead of "UN " and the number.
    auto entryIsLine = [field] { return !field("TEXT").isEmpty() && field("TEXT_NAD").trimmed() == QLatin1String("12"); };
    m_un->OnPrint = [entryIsLine](TQRPrintable*, QString& v) { v = entryIsLine() ? QString() : QStringLiteral("UN ") + v; };  // QRDBText4Print
    m_labels->OnPrint = [field](TQRPrintable*, QString& v) {  // QRDBText6Print
        // The "{--none--}" placeholder is removed from P5 before it is formatted together with
        // P3A.
        v = core::FormatDangerLabels(field("P5").remove(QStringLiteral("{--none--}")), field("P3A"));
    };
    m_tunnel->OnPrint = [](TQRPrintable*, QString& v) { v = TunnelCodeText(v); };  // QRDBText11Print
}

// The controls are shared by all items, so every property is set on each call; otherwise one
// item's layout would carry over to the next.
void TfrmCMR::QRBand4BeforePrint(TQRBand* band, bool&)
{
    const TQRDataSet& items = *qrCMR->DataSet;
    const QString entry = items.FieldText(QStringLiteral("TEXT"));
    const QString position = items.FieldText(QStringLiteral("TEXT_NAD")).trimmed();
    const QString name = items.FieldText(QStringLiteral("NAZEV"));
    const QString group = CmrPackingGroup(items);
    // The values are captured by copy, so the print shows this item's computed texts rather than
    // the raw field.
    m_group->OnPrint = [group](TQRPrintable*, QString& v) { v = group; };
    // At position "11" the entry prefixes the name, e.g. entry "X" and name "Y" print "X Y", and
    // the separate entry control is disabled further down.
    const QString shownName = !entry.isEmpty() && position == QLatin1String("11") ? entry + QLatin1Char(' ') + name : name;
    m_name->OnPrint = [shownName](TQRPrintable*, QString& v) { v = shownName; };

    // An entry at position 10 or below goes above the line: the columns drop to 16, the entry
    // starts at L + 8 on top 2, the name shrinks to size 5 and the band keeps 32. Otherwise the
    // columns sit at 2, the entry goes below at 14 from L + 64 and the band is 24.
    const bool above = !entry.isEmpty() && EntryPosition(position) <= 10;
    for (TQRDBText* t : {m_un, m_name, m_labels, m_group, m_tunnel, m_mass, m_volume})
        t->Top = above ? 16 : 2;
    m_entry->Left = TCmrLayout::kLeft + (above ? 8 : 64);
    m_entry->Top = above ? 2 : 14;
    m_name->Font.Size = above ? 5 : 6;
    band->Height = above ? 32 : 24;
    m_entry->Enabled = !entry.isEmpty() && position != QLatin1String("11");
    // Position "12" shows only the entry in place of name, mass, volume and tunnel.
    const bool lineReplaced = !entry.isEmpty() && position == QLatin1String("12");
    for (TQRDBText* t : {m_name, m_mass, m_volume, m_tunnel})
        t->Enabled = !lineReplaced;
}

void TfrmCMR::SetLanguage(const QString& language)
{
    // EN and DE notes pass an empty second language.
    const bool german = language == QLatin1String("EN") || language == QLatin1String("DE");
    Layout.setLanguage(m_source, language, german ? QString() : kSecondLanguage);
    Layout.lblDescription->Caption = m_source.Text(QStringLiteral("SDescription"), QStringLiteral("way-bill-cmr"), language);
    // The trailing space separates the caption from the page number.
    m_page->Text = m_source.Text(QStringLiteral("SPage"), kPrintSection, language) + QLatin1Char(' ');
    m_tunnelHeader->Caption = m_source.Text(QStringLiteral("SP15A"), kPrintSection, language);
}

std::unique_ptr<TQuickRep> PrintOldCmrNote(TNoteReportSource& source, const QString& noteNumber, const QString& language,
                                           bool preview, bool keep)
{
    auto* form = new TfrmCMR(source);
    // Owned from here on, so an exception in the calls below frees both the report and its form.
    std::unique_ptr<TQuickRep> report(form->qrCMR);
    source.OpenItems(noteNumber);
    if (keep) {
        for (TQRPrintable* p : form->FootEmblem)
            p->Enabled = false;
        form->PageFooter->Enabled = true;
    }
    form->SetLanguage(language);
    form->Layout.fillNote(source, noteNumber, language);
    if (keep)
        return report;
    if (preview)
        report->Preview();
    else
        report->Print();
    // Without keep the report is destroyed when report leaves scope, right after printing.
    return nullptr;
}

}  // namespace consignment
