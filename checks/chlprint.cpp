/*
 * Lays out and fills the printed check-list form in three layouts. The constructor builds every
 * label once. buildGrid puts items 1 to 39 on one strings band, and buildTail chains child bands
 * under it for items 40 and 41 and the notes. Labels with a LANG key go into m_captions and data
 * labels into m_fields. SetLanguage fills the captions and places the footnote marks. Before each
 * print, gridBeforePrint copies the current taChL row and its substances into the labels, so taChL
 * must be positioned first.
 */
#include "checks/chlprint.h"

#include "checks/chltables.h"
#include "consignment/dmnl.h"
#include "core/langtext.h"
#include "platform/report/qrtexts.h"

#include <QRegularExpression>

using namespace platform;

namespace checks {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSection = u"checklist"_s;
constexpr double kWidth = 720;  // A4 less the margins, in design pixels
// All positions and sizes are design pixels. The three answer columns start at kAnswersLeft and
// lie kAnswerWidth apart.
constexpr double kCaptionLeft = 22;
constexpr double kValueLeft = 310;
constexpr double kLine = 14;         // a row of items 1 to 9
constexpr double kAnswerRow = 29;    // a row of items 13 to 31
constexpr double kAnswersLeft = 450;
constexpr double kAnswerWidth = 90;

TQRFont font(double size, bool bold = false)
{
    TQRFont f;
    f.Size = size;
    f.Bold = bold;
    return f;
}

QString withoutTags(QString text)
{
    // Removes everything between angle brackets, so LANG texts with markup print as plain text.
    static const QRegularExpression tags(u"<[\\/\\!]*?[^<>]*?>"_s);
    return text.remove(tags);
}

// Index into the answer rows: 11, 12, 13 to 31, then 39.
size_t rowIndex(int item)
{
    // Items 11 to 31 map to 0 to 20 and item 39 to 21, e.g. item 13 is index 2; any other item
    // gives an index outside that range.
    return item == 39 ? 21 : size_t(item - 11);
}

}  // namespace

TqrCheckListBase::TqrCheckListBase(const QString& name, consignment::TdmNL& dm, TChlLayout layout, QObject* owner)
    : TQuickRep(name, owner), m_dm(dm), m_layout(layout)
{
    Page.LeftMargin = 10;
    // The right margin leaves exactly kWidth of printable width on a 210 mm page after the 10 mm
    // left margin.
    Page.RightMargin = 210 - 10 - designToMm(kWidth);
    Page.TopMargin = 8;
    Page.BottomMargin = 8;
    Font = font(7);
    // buildTail must follow buildGrid, because it hangs its child bands under the last band, which
    // is then the grid.
    buildGrid();
    buildTail();
    // Each print reads whatever row taChL is on at that moment.
    BeforePrint = [this](TQuickRep*, bool&) { gridBeforePrint(); };
}

TqrCheckListBase::TAnswerRow& TqrCheckListBase::Row(int item)
{
    return m_rows.at(rowIndex(item));
}

TQRLabel* TqrCheckListBase::caption(TQRBand* band, const QString& name, const QString& key, double left, double top,
                                    double width, bool colon, double size)
{
    // Labels without a key keep the caption their caller sets, and keyed ones are filled by
    // SetLanguage. A width above 0 fixes the width and wraps the text; 0 lets the label size
    // itself.
    TQRLabel* l = band->AddLabel(name, left, top, QString());
    l->Font = font(size);
    l->Transparent = true;
    if (width > 0) {
        l->AutoSize = false;
        l->WordWrap = true;
        l->Width = width;
    }
    if (!key.isEmpty())
        m_captions.push_back({l, key, colon});
    return l;
}

TQRLabel* TqrCheckListBase::field(TQRBand* band, const QString& columnName, double left, double top, double width)
{
    // gridBeforePrint fills the label from the same-named column of taChL.
    TQRLabel* l = caption(band, u"qrdb"_s + columnName, QString(), left, top, width);
    l->Font = font(7, true);
    l->WordWrap = false;
    m_fields.emplace_back(l, columnName);
    return l;
}

double TqrCheckListBase::valueRow(TQRBand* band, const QString& number, const QString& key, const QString& columnName,
                                  double top)
{
    // An empty number leaves the row unnumbered, as for the continuation rows of an item.
    if (!number.isEmpty())
        caption(band, u"lblNo"_s + columnName, QString(), 0, top, 0)->Caption = number;
    caption(band, u"lbl"_s + columnName, key, kCaptionLeft, top, kValueLeft - kCaptionLeft - 4, true);
    field(band, columnName, kValueLeft, top, kWidth - kValueLeft);
    // Each row advances by kLine, e.g. from 40 to 54.
    return top + kLine;
}

double TqrCheckListBase::answerRow(TQRBand* band, int item, const QString& number, const QString& key,
                                   const std::array<const char*, 3>& answerKeys, double top)
{
    // The labels are stored in the item's slot of m_rows, so gridBeforePrint and buildGrid reach
    // them by item number.
    TAnswerRow& row = Row(item);
    const QString n = QString::number(item);
    row.number = caption(band, u"lblNumber"_s + n, QString(), 0, top, 0);
    row.number->Caption = number;
    row.caption = caption(band, u"lblPoint"_s + n, key, kCaptionLeft, top, kAnswersLeft - kCaptionLeft - 8);
    row.caption->Height = kAnswerRow - 2;
    for (size_t i = 0; i < 3; ++i) {
        // A null key leaves that answer column blank, with no box, mark or label, as in the third
        // column of item 11.
        if (!answerKeys[i])
            continue;
        // Column i starts at 450 + 90·i, so at 450, 540 and 630. The mark sits inside the 10-pixel
        // box, and the answer text starts 14 pixels right of the box's left edge.
        const double left = kAnswersLeft + double(i) * kAnswerWidth;
        TQRShape* box = band->AddShape(u"shpAnswer%1_%2"_s.arg(n).arg(i + 1), TQRShapeType::qrsRectangle, left, top + 1, 10, 10);
        box->Brush.Clear = true;
        row.marks[i] = caption(band, u"lblMark%1_%2"_s.arg(n).arg(i + 1), QString(), left + 2, top - 1, 0, false, 8);
        row.marks[i]->Font.Bold = true;
        // The names end in the item and the 1-based column, e.g. lblAnswer39_2, and SetLanguage
        // finds the category answers by these names.
        row.answers[i] = caption(band, u"lblAnswer%1_%2"_s.arg(n).arg(i + 1), QString::fromLatin1(answerKeys[i]), left + 14,
                                 top, kAnswerWidth - 16, false, 6.5);
        row.answers[i]->Height = kAnswerRow - 2;
    }
    return top + kAnswerRow;
}

void TqrCheckListBase::buildGrid()
{
    // The Slovak layout has no page number, leaves out the continuation rows of items 6 to 9 and
    // takes STitle. The others take STitlePrint, which gridBeforePrint fills with the waybill
    // number.
    const bool full = m_layout != TChlLayout::Slovak;
    TQRStringsBand* grid = AddStringsBand(u"grid"_s, 100, {u"1"_s});
    if (full) {
        auto* page = grid->Add<TQRSysData>(u"qrsPage"_s);
        page->SetBounds(kWidth - 60, 0, 60, 12);
        page->Alignment = taRightJustify;
        page->Font = font(7);
        page->Transparent = true;
    }
    lblTitle = caption(grid, u"lblTitle"_s, full ? u"STitlePrint"_s : u"STitle"_s, 0, 12, kWidth, false, 12);
    lblTitle->Font.Bold = true;
    lblTitle->Alignment = taCenter;
    lblTitle->Height = 22;

    // Rows start at y 40. In the Slovak layout items 1 to 9 take one row each, at 40 to 152, so
    // item 10 starts at 166 and item 11 at 196.
    double y = 40;
    y = valueRow(grid, u"1."_s, u"SPlace"_s, u"PLACE"_s, y);
    y = valueRow(grid, u"2."_s, u"SDate"_s, u"DATE"_s, y);
    y = valueRow(grid, u"3."_s, u"STime"_s, u"TIME"_s, y);
    y = valueRow(grid, u"4."_s, u"SRegPlace"_s, u"LICPLATE"_s, y);
    y = valueRow(grid, u"5."_s, u"SRegPr"_s, u"LICPLATE2"_s, y);
    y = valueRow(grid, u"6."_s, u"SCarrier"_s, u"TRA_NAME"_s, y);
    if (full) {
        y = valueRow(grid, {}, u"SAdrPlace"_s, u"TRA_ADD"_s, y);
        // The company number is kept but never printed: it shares the row of the next item.
        valueRow(grid, {}, u"SCarrierICO"_s, u"TRA_ICO"_s, y);
        // back() is the entry valueRow has just added, so this reaches that row's value and
        // caption.
        m_fields.back().first->Enabled = false;
        m_captions.back().label->Enabled = false;
    }
    y = valueRow(grid, u"7."_s, u"SDriver"_s, u"TRA_DRI"_s, y);
    if (full) {
        y = valueRow(grid, {}, u"SNationality"_s, u"TRA_COU"_s, y);
        // The nationality captions are kept so that the German layout can hide them.
        m_nationalities.push_back(m_captions.back().label);
        y = valueRow(grid, {}, u"SDriver2"_s, u"TRA_DRI2"_s, y);
        y = valueRow(grid, {}, u"SNationality"_s, u"TRA_COU2"_s, y);
        m_nationalities.push_back(m_captions.back().label);
    }
    // The tops of items 8 and 9 are kept for their footnote marks.
    const double senderTop = y;
    y = valueRow(grid, u"8."_s, u"SSender"_s, u"SEN_NAME"_s, y);
    if (full) {
        y = valueRow(grid, {}, u"SAdrPlace"_s, u"SEN_ADD"_s, y);
        y = valueRow(grid, {}, u"SLoad"_s, u"LOAD"_s, y);
    }
    const double recipientTop = y;
    y = valueRow(grid, u"9."_s, u"SRecipient"_s, u"REC_NAME"_s, y);
    if (full) {
        y = valueRow(grid, {}, u"SAdrPlace"_s, u"REC_ADD"_s, y);
        y = valueRow(grid, {}, u"SUnload"_s, u"UNLOAD"_s, y);
    }
    // The footnote marks follow the captions; SetLanguage places them.
    for (const auto& [top, name] : {std::pair{senderTop, u"lblSenderMark"_s}, std::pair{recipientTop, u"lblRecipientMark"_s}})
        caption(grid, name, QString(), kCaptionLeft, top, 0)->Caption = u"1), 2)"_s;

    // Item 10 is a two-line label that gridBeforePrint fills with the total and the substance
    // list.
    caption(grid, u"lblNo10"_s, QString(), 0, y, 0)->Caption = u"10."_s;
    caption(grid, u"lblMatterCount"_s, u"SMatterCount"_s, kCaptionLeft, y, kValueLeft - kCaptionLeft - 4, true);
    lblItem10 = caption(grid, u"lblItem10"_s, QString(), kValueLeft, y, kWidth - kValueLeft);
    lblItem10->Height = 2 * kLine;
    y += 2 * kLine + 2;
    y = answerRow(grid, 11, u"11."_s, u"SUnderLimit"_s, {"SYes", "SNo", nullptr}, y);
    y = answerRow(grid, 12, u"12."_s, u"STransportType"_s, {"STranPack", "STranFree", "STranTank"}, y);

    // Items 13 to 31 share one answer set, and each group heading takes 16 pixels above its group.
    const std::array<const char*, 3> answers{"SControled", "SFailureYes", "SFailureNo"};
    auto heading = [&](const QString& name, const QString& key) {
        TQRLabel* l = caption(grid, name, key, 0, y, kWidth, false, 8);
        l->Font.Bold = true;
        y += 16;
    };
    heading(u"lblPapers"_s, u"SPapers"_s);
    y = answerRow(grid, 13, u"13."_s, u"SWayBill"_s, answers, y);
    y = answerRow(grid, 14, u"14."_s, u"SPPPN"_s, answers, y);
    for (int n = 15; n <= 17; ++n)
        y = answerRow(grid, n, u"%1."_s.arg(n), u"SPoint%1"_s.arg(n), answers, y);
    heading(u"lblTransport"_s, u"STransport"_s);
    for (int n = 18; n <= 27; ++n)
        y = answerRow(grid, n, u"%1."_s.arg(n), u"SPoint%1"_s.arg(n), answers, y);
    heading(u"lblCarEquip"_s, u"SCarEquipment"_s);
    for (int n = 28; n <= 31; ++n)
        y = answerRow(grid, n, u"%1."_s.arg(n), u"SPoint%1"_s.arg(n), answers, y);
    y = answerRow(grid, 39, u"39."_s, u"SPoint39"_s, {"SCatI", "SCatII", "SCatIII"}, y);
    // The number label of item 39 is kept so that the German layout can renumber it.
    m_lbl39 = Row(39).number;
    // The Slovak form prints 4), 5) and 6) at the three category answers; SetLanguage then moves
    // them to the right of the texts.
    if (!full)
        for (size_t i = 0; i < 3; ++i)
            caption(grid, u"lblCatMark%1"_s.arg(i + 1), QString(), 0, Row(39).answers[i]->Top, 0)->Caption = u"%1)"_s.arg(i + 4);
    // The band ends 4 pixels below the last answer row.
    grid->Height = y + 4;
}

void TqrCheckListBase::buildTail()
{
    const bool full = m_layout != TChlLayout::Slovak;
    // Bands().back() is the grid only because buildGrid has just added it.
    TQRBand* grid = Bands().back();
    TQRChildBand* band40 = AddChildBand(grid, u"ChildBand1"_s, 40);
    m_lbl40 = caption(band40, u"lblNo40"_s, QString(), 0, 4, 0);
    m_lbl40->Caption = u"40."_s;
    caption(band40, u"lblPoint40"_s, u"SPoint40"_s, kCaptionLeft, 4, kWidth - kCaptionLeft);
    // The memo stretches with the text of item 40.
    mmItem40 = band40->Add<TQRMemo>(u"mmItem40"_s);
    mmItem40->SetBounds(kCaptionLeft, 18, kWidth - kCaptionLeft, 18);
    mmItem40->Font = font(8, true);
    mmItem40->AutoSize = false;
    mmItem40->WordWrap = true;
    mmItem40->AutoStretch = true;
    mmItem40->Transparent = true;

    // The Slovak form has neither the attachment nor the statement.
    TQRBand* previous = band40;
    if (full) {
        TQRChildBand* attachment = AddChildBand(band40, u"QRChildBand2"_s, 34);
        lblAttachment = caption(attachment, u"lblAttachment"_s, QString(), 0, 4, kWidth);
        caption(attachment, u"lblNote"_s, u"SNote"_s, 0, 18, kWidth);

        TQRChildBand* statement = AddChildBand(attachment, u"QRChildBand1"_s, 40);
        m_lbl34 = caption(statement, u"lblNo34"_s, QString(), 0, 4, 0);
        m_lbl34->Caption = u"34."_s;
        // Item 34 starts hidden, and only the German layout shows it.
        m_lbl34->Enabled = false;
        m_lblDriverSays = caption(statement, u"lblDriverSays"_s, u"SDriverSays"_s, kCaptionLeft, 4, kWidth - kCaptionLeft);
        mmDriverSays = statement->Add<TQRMemo>(u"mmDriverSays"_s);
        mmDriverSays->SetBounds(kCaptionLeft, 18, kWidth - kCaptionLeft, 18);
        mmDriverSays->Font = font(8, true);
        mmDriverSays->AutoSize = false;
        mmDriverSays->WordWrap = true;
        mmDriverSays->AutoStretch = true;
        mmDriverSays->Transparent = true;
        previous = statement;
    }

    // The last band hangs under the statement, or directly under item 40 in the Slovak form, and
    // is taller there to hold six notes instead of three.
    TQRChildBand* last = AddChildBand(previous, u"ChildBand2"_s, full ? 150 : 190);
    TQRLabel* no41 = caption(last, u"lblNo41"_s, QString(), 0, 6, 0);
    no41->Caption = u"41."_s;
    m_lblItem41 = caption(last, u"lblPoint41"_s, u"SPoint41"_s, kCaptionLeft, 6, kValueLeft - kCaptionLeft - 4, true);
    m_item41 = field(last, u"ITEM41"_s, kValueLeft, 6, kWidth - kValueLeft);
    double y = 30;
    const int notes = full ? 3 : 6;
    for (int i = 1; i <= notes; ++i) {
        static const char* const numerals[] = {"I", "II", "III", "IV", "V", "VI"};
        // The keys run SNoteI, SNoteII and so on. Each note takes 20 pixels, so the third starts
        // at y 70.
        m_notes.push_back(caption(last, u"lblNote%1"_s.arg(i), u"SNote"_s + QLatin1String(numerals[i - 1]), 0, y, kWidth, false, 6.5));
        m_notes.back()->Height = 20;
        y += 20;
    }
    if (full) {
        y += 20;
        m_signatures.push_back(caption(last, u"lblDriverSign"_s, u"SDriverSign"_s, 0, y, 300));
        m_signatures.push_back(caption(last, u"lblCarrierSign"_s, u"SCarrierSign"_s, 400, y, 300));
    } else {
        // Having no signatures, the Slovak form prints the page number centred in a page footer
        // instead of in the grid's header.
        TQRBand* footer = AddBand(TQRBandType::rbPageFooter, u"PageFooterBand1"_s, 16);
        auto* page = footer->Add<TQRSysData>(u"qrsPage"_s);
        page->SetBounds(0, 2, kWidth, 12);
        page->AutoSize = false;
        page->Alignment = taCenter;
        page->Font = font(7);
        page->Transparent = true;
    }
}

QString TqrCheckListBase::text(const QString& key) const
{
    return core::LangText(m_dm.taLang, key, kSection, m_language);
}

QString TqrCheckListBase::column(const QString& name) const
{
    const TField* f = m_dm.taChL.FindField(name);
    // A column missing from taChL gives an empty value instead of failing.
    return f ? f->AsString().trimmed() : QString();
}

void TqrCheckListBase::SetLanguage(const QString& language)
{
    m_language = language;
    for (const TCaption& c : m_captions) {
        // Tags are stripped. In the Slovak layout a digit with a closing bracket is removed from
        // the category captions, because the lblCatMark labels print those numbers.
        QString t = withoutTags(text(c.key));
        if (m_layout == TChlLayout::Slovak && c.key.startsWith(u"SCat"_s))
            t.remove(QRegularExpression(u"\\d\\)"_s));
        // A colon is appended only to captions registered with one.
        c.label->Caption = c.colon ? t + u':' : t;
    }
    // Marks 2 pixels after the captions they belong to.
    for (TQRBand* band : Bands())
        for (TQRPrintable* p : band->Components()) {
            // Marks depend on the width of the caption text just set, so they are placed after the
            // captions. A mark whose caption is not on the band keeps its left.
            const QString name = p->objectName();
            auto place = [&](const QString& captionName) {
                for (TQRPrintable* c : band->Components())
                    if (c->objectName() == captionName)
                        p->Left = c->Left + static_cast<TQRLabel*>(c)->TextWidth() + 2;
            };
            // lblCatMark2 goes after lblAnswer39_2, matched through the last character of the
            // name.
            if (name == u"lblSenderMark"_s)
                place(u"lblSEN_NAME"_s);
            else if (name == u"lblRecipientMark"_s)
                place(u"lblREC_NAME"_s);
            else if (name.startsWith(u"lblCatMark"_s))
                place(u"lblAnswer39_"_s + name.right(1));
        }
}

void TqrCheckListBase::gridBeforePrint()
{
    const bool german = m_layout == TChlLayout::German;
    // The waybill number fills the title's placeholder in every layout but the Slovak one.
    if (m_layout != TChlLayout::Slovak)
        lblTitle->Caption = formatReportText(text(u"STitlePrint"_s), {column(u"WAYBILL"_s)});
    for (const auto& [label, name] : m_fields)
        label->Caption = column(name);

    const QString type = column(u"TRAN_TYPE"_s);
    const bool under = m_dm.taChL.FieldByName(u"UNDER"_s)->AsBoolean();
    const auto mark = [](bool on) { return on ? u"x"_s : QString(); };
    // Item 11 marks Yes when UNDER is set, and No only when it is not and the type is K; otherwise
    // both boxes stay empty.
    Row(11).marks[0]->Caption = mark(under);
    Row(11).marks[1]->Caption = mark(!under && type == u"K"_s);
    // Item 12 marks the column whose letter K, F or T equals TRAN_TYPE; any other value marks
    // none.
    for (size_t i = 0; i < 3; ++i)
        Row(12).marks[i]->Caption = mark(type == QStringList{u"K"_s, u"F"_s, u"T"_s}[qsizetype(i)]);
    for (int n = 13; n <= 31; ++n) {
        // Each answer is a bit set: bit 0 stands for the first column, bit 1 the second and bit 2
        // the third, so 5 marks the first and third.
        const int answer = m_dm.taChL.FieldByName(u"ITEM%1"_s.arg(n))->AsInteger();
        for (size_t i = 0; i < 3; ++i)
            Row(n).marks[i]->Caption = mark(answer & (1 << i));
    }
    const int category = m_dm.taChL.FieldByName(u"ITEM39"_s)->AsInteger();
    // Category 1 to 3 marks one column; 0 or any other value marks none.
    for (size_t i = 0; i < 3; ++i)
        Row(39).marks[i]->Caption = mark(category == int(i) + 1);

    // Newlines in the column become separate memo lines.
    mmItem40->Lines = column(u"ITEM40"_s).split(u'\n');
    // Only the full layouts have the statement memo; in the Slovak form it stays null.
    if (mmDriverSays) {
        mmDriverSays->Lines = column(u"DRIVER_SAY"_s).split(u'\n');
        lblAttachment->Caption = text(u"SProtAttachment"_s) + u' ' + column(u"PROT_ATT"_s);
    }
    // The substances are read afresh for the current ID on every print.
    const std::vector<TChlItem> items = ReadChlItems(m_dm, m_dm.taChL.FieldByName(u"ID"_s)->AsInteger());
    lblItem10->Caption = text(u"SSum"_s) + u' ' + QString::number(TotalQuantity(items)) + u" ["_s +
                         SubstanceListText(items, text(u"SFindOutNo"_s)) + u"]"_s;

    // The German layout renumbers items 39 and 40 to 32 and 33 and shows item 34 with another
    // caption. It hides the nationalities, item 41 and the signatures and clears the attachment.
    // It also stacks the notes under the first, each 2 pixels below the one before.
    if (german) {
        for (TQRLabel* l : m_nationalities)
            l->Enabled = false;
        m_item41->Enabled = false;
        lblAttachment->Caption.clear();
        m_lblItem41->Caption.clear();
        m_lbl39->Caption = u"32."_s;
        m_lbl40->Caption = u"33."_s;
        m_lbl34->Enabled = true;
        m_lblDriverSays->Caption = text(u"SCheckedPerson"_s);
        for (TQRLabel* l : m_signatures)
            l->Enabled = false;
        for (size_t i = 1; i < m_notes.size(); ++i) {
            m_notes[i]->Left = m_notes[0]->Left;
            m_notes[i]->Top = m_notes[i - 1]->Top + m_notes[i - 1]->Height + 2;
        }
    }
}

// Every layout other than German, the Slovak one included, is built as the Czech form here;
// CheckListReport sends the Slovak layout to TqrCheckListSk instead.
TqrCheckList::TqrCheckList(consignment::TdmNL& dm, int languageIndex, QObject* owner)
    : TqrCheckListBase(u"qrCheckList"_s, dm, LayoutOf(languageIndex) == TChlLayout::German ? TChlLayout::German : TChlLayout::Czech,
                       owner)
{
}

TqrCheckListSk::TqrCheckListSk(consignment::TdmNL& dm, QObject* owner)
    : TqrCheckListBase(u"qrCheckListSk"_s, dm, TChlLayout::Slovak, owner)
{
}

std::unique_ptr<TqrCheckListBase> CheckListReport(consignment::TdmNL& dm, int languageIndex, const QString& language)
{
    std::unique_ptr<TqrCheckListBase> report;
    if (LayoutOf(languageIndex) == TChlLayout::Slovak)
        report = std::make_unique<TqrCheckListSk>(dm);
    else
        report = std::make_unique<TqrCheckList>(dm, languageIndex);
    // Captions stay empty until SetLanguage runs, so the report is returned with them already
    // filled.
    report->SetLanguage(language);
    return report;
}

}  // namespace checks
