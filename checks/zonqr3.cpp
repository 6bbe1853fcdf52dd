// Section 6 of the printed accident report, one line per dangerous good with the legend of its
// numbered columns, and sections 7 (cause) and 8 (consequences).
#include "checks/zonqrparts.h"
#include "checks/zonreports.h"

#include "platform/form.h"

#include <tuple>

namespace checks {

using namespace platform;
using namespace zonqr;
using namespace Qt::Literals::StringLiterals;

namespace {

// A column of the goods table: its heading caption, the item field its cells show, and its left
// edge and width in design pixels.
struct TColumn {
    const char* caption;
    const char* field;
    double left;
    double width;
};
// The columns tile the width exactly: each left edge is the previous left plus its width, and the
// last, 590 + 128, ends at kWidth 718.
constexpr TColumn kColumns[] = {{"lbUNPrint", "CISLO", 0, 60},           {"lbP3A", "P3A", 60, 38},
                                {"lbP4", "P4", 98, 100},                {"lbAmounthPrint", "MNOZSTVI", 198, 102},
                                {"lbZadrProsPrint", "ZADR_PROST", 300, 110}, {"lbMaterial", "MATERIAL", 410, 180},
                                {"lbDruhSelhaniPrint", "SELHANI", 590, 128}};
// kHeader leaves room for the section heading above the 62-high frame of the column headings.
constexpr double kHeader = 30;
constexpr double kHeaderHeight = 62;

}  // namespace

// The goods of the report as the detail band reads them.
class TqrZON3::TItems : public TQRDataSet {
public:
    // Holds a reference, so the report must outlive the data set. Rows are walked by index, and
    // Eof is true at once for a report with no goods.
    explicit TItems(const TZONReport& report) : m_report(report) {}
    void First() override { m_row = 0; }
    void Next() override { ++m_row; }
    bool Eof() const override { return m_row >= m_report.items.size(); }
    QString FieldText(const QString& field) const override { return m_report.items.at(m_row).value(field).trimmed(); }

private:
    const TZONReport& m_report;
    size_t m_row = 0;
};

TqrZON3::TqrZON3(TTable& lang, const TZONReport& report, QObject* owner)
    : TqrZONBase(u"qrZON3"_s, lang, report, owner), m_items(std::make_unique<TItems>(report))
{
    // DataSet must be set before buildItems, which copies it into each cell. buildCause and
    // buildConsequences attach to the last band of Bands(), so the build order fixes the band
    // chain.
    DataSet = m_items.get();
    buildTitle();
    buildItems();
    buildLegend();
    buildCause();
    buildConsequences();
}

// Defined here, where TItems is a complete type, as the unique_ptr deleter requires.
TqrZON3::~TqrZON3() = default;

void TqrZON3::buildTitle()
{
    TQRBand* band = AddBand(TQRBandType::rbTitle, u"TitleBand1"_s, kHeader + kHeaderHeight);
    section(band, 6, u"lbTransportedItems"_s, 0);
    frame(band, u"shHeader"_s, 0, kHeader, kWidth, kHeaderHeight);
    for (const TColumn& c : kColumns) {
        // Headings are 6.5-point bold and inset 2 on each side. Each column but the first gets a
        // half-pixel separator at its left edge; the outer header frame draws the first edge.
        TQRLabel* head = caption(band, QLatin1String(c.caption), c.left + 2, kHeader + 2, c.width - 4, 6.5, true);
        head->Height = kHeaderHeight - 4;
        head->Alignment = taCenter;
        if (c.left > 0)
            frame(band, u"shHead"_s + QLatin1String(c.field), c.left, kHeader, 0.5, kHeaderHeight);
    }
    // The footnote mark under the heading of the means of containment, where no length of it can reach.
    const TColumn& containment = kColumns[4];
    // kColumns[4] is the ZADR_PROST column. Its heading is cut to 42 high so that the note, from
    // 76 to 92, fits under it at the bottom of the header frame.
    findChild<TQRLabel*>(QLatin1String(containment.caption))->Height = kHeaderHeight - 20;
    m_containmentNote = value(band, u"vlNote3"_s, containment.left + 2, kHeader + kHeaderHeight - 16, containment.width - 4, 7);
    m_containmentNote->Alignment = taCenter;
    m_containmentNote->Font.Bold = true;
    m_containmentNote->Caption = u"(3)"_s;
}

void TqrZON3::buildItems()
{
    // One detail row per good, 20 high, with bottom and side lines so that the rows continue the
    // header's table.
    TQRBand* band = AddBand(TQRBandType::rbDetail, u"DetailBand1"_s, 20);
    band->Frame.DrawBottom = true;
    band->Frame.DrawLeft = true;
    band->Frame.DrawRight = true;
    for (const TColumn& c : kColumns) {
        auto* t = band->Add<TQRDBText>(u"qt"_s + QLatin1String(c.field));
        t->DataSet = DataSet;
        t->DataField = QLatin1String(c.field);
        t->SetBounds(c.left + 2, 3, c.width - 4, 16);
        t->AutoSize = false;
        t->Alignment = taCenter;
        t->Transparent = true;
        SetTag(t, -1);
        if (c.left > 0)
            frame(band, u"shItem"_s + QLatin1String(c.field), c.left, 0, 0.5, 20);
    }
}

void TqrZON3::buildLegend()
{
    TQRBand* band = AddBand(TQRBandType::rbSummary, u"SummaryBand1"_s, 290);
    caption(band, u"lbHelp1"_s, 0, 8, kWidth, 7)->Height = 28;
    caption(band, u"lbHelp2"_s, 0, 38, kWidth, 7)->Height = 28;
    caption(band, u"lbHelp3"_s, 0, 68, kWidth, 7, true)->Height = 16;
    // Splits count labels into two columns of (count + 1) / 2 rows, filled top to bottom. For
    // example, 16 gives 8 rows: labels 1 to 8 at left 0, from 86 to 198, and labels 9 to 16 at
    // left 359. A count of 4 gives 2 rows, at 238 and 254.
    const auto numbered = [&](const QString& prefix, int count, double top) {
        const int rows = (count + 1) / 2;
        for (int i = 0; i < count; ++i) {
            const double left = (i / rows) * kWidth / 2;
            const double y = top + (i % rows) * 16;
            TQRLabel* number = value(band, u"vlNo%1_%2"_s.arg(prefix).arg(i + 1), left, y, 20, 7);
            number->Caption = QString::number(i + 1);
            number->Alignment = taRightJustify;
            caption(band, u"lbHelp%1_%2"_s.arg(prefix).arg(i + 1), left + 26, y, kWidth / 2 - 30, 7)->Height = 16;
        }
    };
    numbered(u"3"_s, 16, 86);
    caption(band, u"lbHelp4"_s, 0, 220, kWidth, 7, true)->Height = 16;
    numbered(u"4"_s, 4, 238);
}

void TqrZON3::buildCause()
{
    // Four cause options in two columns, with rows at 34 and 58, then a stretching memo for
    // another cause at 84.
    TQRChildBand* band = AddChildBand(Bands().back(), u"ChildBand1"_s, 110);
    section(band, 7, u"lbEventReason"_s, 8);
    m_causes = options(band, u"EventReason"_s, 4, 2, 34);
    m_otherCause = band->Add<TQRMemo>(u"mmPricina"_s);
    m_otherCause->SetBounds(20, 84, kWidth - 20, 24);
    m_otherCause->AutoSize = false;
    m_otherCause->WordWrap = true;
    m_otherCause->AutoStretch = true;
    m_otherCause->Transparent = true;
    SetTag(m_otherCause, -1);
}

void TqrZON3::buildConsequences()
{
    TQRChildBand* band = AddChildBand(Bands().back(), u"ChildBand2"_s, 270);
    section(band, 8, u"lbEventCons"_s, 8);
    const auto heading = [&](int n, double top) { caption(band, u"lbEventCons%1"_s.arg(n), 20, top, kWidth - 20, 8, true)->Height = 18; };
    // Each option is a box named "mk" plus the caption name from its third character, with the
    // caption 18 to its right; a non-empty key also sets the caption's help keyword.
    const auto option = [&](const QString& name, double left, double top, double width, const QString& key = {}) {
        TQRLabel* box = mark(band, u"mk"_s + name.mid(2), left, top);
        TQRLabel* text = caption(band, name, left + 18, top, width);
        text->Height = kRow;
        if (!key.isEmpty())
            SetHelpKeyword(text, key);
        return std::pair{box, text};
    };
    heading(1, 34);
    // Their captions carry the counts; Fill writes them.
    std::tie(m_dead, m_deadCaption) = option(u"lbDeadPrint"_s, 20, 54, 320);
    std::tie(m_hurt, m_hurtCaption) = option(u"lbHurtPrint"_s, 370, 54, 320);
    SetTag(m_deadCaption, -1);
    SetTag(m_hurtCaption, -1);
    heading(2, 82);
    // The order of the marks fixes the codes Fill compares: UNIK 1 is yes, 2 is no and 3 is
    // nearly; SKODY 1 and 2 are the two damage options; ORGANY 1 is yes and 2 is no.
    m_loss = {option(u"lbYes"_s, 20, 102, 200).first, option(u"lbNo"_s, 250, 102, 200).first,
              option(u"lbNearly"_s, 480, 102, 230).first};
    heading(3, 130);
    m_damage = {option(u"lbLT50"_s, 20, 150, 320).first, option(u"lbGT50"_s, 370, 150, 340).first};
    heading(4, 178);
    m_authorities = {option(u"lbAuthYes"_s, 20, 198, 200, u"SYes"_s).first,
                     option(u"lbAuthNo"_s, 250, 198, 200, u"SNo"_s).first};
    // Evacuation and closure are ticked by flags 1 and 2 of ORGANY_ANO, whatever ORGANY holds.
    m_evacuation = option(u"lbEvakuace"_s, 40, 222, kWidth - 60).first;
    m_closure = option(u"lbUzavreni"_s, 40, 246, kWidth - 60).first;
}

void TqrZON3::SetLanguage(const QString& language)
{
    TqrZONBase::SetLanguage(language);
    // The bold (3) under the containment heading shows for every language except SK and PL,
    // including the default CZ.
    m_containmentNote->Enabled = language != u"SK" && language != u"PL";
}

void TqrZON3::Fill()
{
    const auto t = [this](const char* column) { return m_report.text(QLatin1String(column)).trimmed(); };
    for (size_t i = 0; i < m_causes.size(); ++i)
        setMark(m_causes[i], t("PRICINA") == QString::number(i + 1));
    m_otherCause->Lines = QStringList{m_report.text(u"PRICINA_T"_s)};
    // The dead and hurt boxes are ticked only when MRTVI or ZRANENI is exactly "1"; the counts in
    // their captions are written either way.
    setMark(m_dead, t("MRTVI") == u"1");
    setMark(m_hurt, t("ZRANENI") == u"1");
    const auto count = [&](const QString& key, const char* column) {
        // For MRTVI_P 3 this builds "<SDead text> (<SCount text> 3)"; a missing count reads as 0.
        return text(key) + u" ("_s + text(u"SCount"_s) + u' ' + QString::number(m_report.values.value(QLatin1String(column)).toInt()) + u')';
    };
    m_deadCaption->Caption = count(u"SDead"_s, "MRTVI_P");
    m_hurtCaption->Caption = count(u"SHurt"_s, "ZRANENI_P");
    for (size_t i = 0; i < m_loss.size(); ++i)
        setMark(m_loss[i], t("UNIK") == QString::number(i + 1));
    for (size_t i = 0; i < m_damage.size(); ++i)
        setMark(m_damage[i], t("SKODY") == QString::number(i + 1));
    for (size_t i = 0; i < m_authorities.size(); ++i)
        setMark(m_authorities[i], t("ORGANY") == QString::number(i + 1));
    setMark(m_evacuation, m_report.flag(u"ORGANY_ANO"_s, 1));
    setMark(m_closure, m_report.flag(u"ORGANY_ANO"_s, 2));
    Prepare();
}

}  // namespace checks
