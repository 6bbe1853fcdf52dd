/*
 * Fills the word-processor form of one accident report from its stored columns, then exports it.
 * FillAccidentReport maps each column of the report onto a form field or check box. Plain texts go
 * straight across. Flag strings tick one box per "1" character through flags. Single codes tick
 * one numbered box through choice. The substances fill table 3, one row each.
 * ExportAccidentReportToWord passes that filler to the shared export under the template name
 * "zon", and only when data is asked for.
 */
#include "checks/zonword.h"

#include <QDate>

namespace checks {

using consignment::SetWordCheckBox;
using consignment::SetWordFormField;

namespace {

// Check boxes named prefix + 1 ... prefix + count, each ticked when its character of the code is "1".
void flags(platform::WordDocument& doc, const QString& prefix, const QString& code, int count)
{
    // Boxes past the end of the code are set unticked, so a short or empty code clears the rest.
    // With code "101" and count 4, boxes 1 and 3 are ticked and boxes 2 and 4 are not.
    for (int i = 0; i < count; ++i)
        SetWordCheckBox(doc, prefix + QString::number(i + 1), i < code.size() && code.at(i) == QLatin1Char('1'));
}

// The check box prefix + code when the code is one of 1 ... count.
void choice(platform::WordDocument& doc, const QString& prefix, const QString& code, int count)
{
    // A code that is not a number, or lies outside 1..count, ticks nothing and leaves the group as
    // the template has it. " 3 " with count 4 ticks prefix + "3".
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    if (ok && n >= 1 && n <= count)
        SetWordCheckBox(doc, prefix + QString::number(n), true);
}

}  // namespace

void FillAccidentReport(platform::WordDocument& doc, const TAccidentRecord& record)
{
    // Every value is trimmed. A column missing from the record reads as empty text, so its field
    // is written empty.
    const auto value = [&](const char* column) { return record.report.value(QLatin1String(column)).trimmed(); };
    const auto text = [&](const char* field, const char* column) {
        SetWordFormField(doc, QLatin1String(field), value(column));
    };
    text("name", "FIRMA");
    text("address", "ADRESA");
    text("contact", "KONTAKT");
    text("tel", "TEL");
    text("fax", "FAX");
    // DRUH decides which field REG goes into and which transport box is ticked. Any other value
    // writes REG nowhere and ticks neither box.
    if (value("DRUH") == QLatin1String("Z")) {
        text("train_number", "REG");
        SetWordCheckBox(doc, QStringLiteral("rail"), true);
    } else if (value("DRUH") == QLatin1String("S")) {
        text("licplate", "REG");
        SetWordCheckBox(doc, QStringLiteral("road"), true);
    }
    // DATUM is split into its own year, month and day fields, written without leading zeros. A
    // value that does not parse as an ISO date leaves all three fields untouched.
    const QDate date = QDate::fromString(value("DATUM"), Qt::ISODate);
    if (date.isValid()) {
        SetWordFormField(doc, QStringLiteral("year"), QString::number(date.year()));
        SetWordFormField(doc, QStringLiteral("month"), QString::number(date.month()));
        SetWordFormField(doc, QStringLiteral("day"), QString::number(date.day()));
    }
    text("time", "CAS");
    // The place codes use the prefixes "rail" and "road", so the boxes are rail1 to rail4 and
    // road1 to road3. These are separate from the plain transport boxes above.
    choice(doc, QStringLiteral("rail"), value("R_MISTO"), 4);
    text("rail_country", "R_MISTO_T");
    text("track_nr", "R_TRAT");
    text("km", "R_TRAT_KM");
    choice(doc, QStringLiteral("road"), value("A_MISTO"), 3);
    text("road_country", "A_MISTO_T");
    flags(doc, QStringLiteral("topo"), value("MISTOPIS"), 4);
    flags(doc, QStringLiteral("weather"), value("POCASI"), 6);
    text("temp", "TEPLOTA");
    flags(doc, QStringLiteral("event_desc"), value("POPIS"), 7);
    text("event_desc_oth", "POPIS_T");
    choice(doc, QStringLiteral("event_reason"), value("PRICINA"), 4);
    text("event_reason_oth", "PRICINA_T");
    // The dead and hurt boxes are only ever ticked here, never cleared. Their counts are written
    // whatever the flag says.
    if (value("MRTVI") == QLatin1String("1"))
        SetWordCheckBox(doc, QStringLiteral("dead"), true);
    text("dead_count", "MRTVI_P");
    if (value("ZRANENI") == QLatin1String("1"))
        SetWordCheckBox(doc, QStringLiteral("hurt"), true);
    text("hurt_count", "ZRANENI_P");
    // UNIK, SKODY and ORGANY are one-digit answers. Each box of a question is set explicitly, so
    // any other value unticks every box of that question.
    const QString leak = value("UNIK");
    SetWordCheckBox(doc, QStringLiteral("yes82"), leak == QLatin1String("1"));
    SetWordCheckBox(doc, QStringLiteral("no82"), leak == QLatin1String("2"));
    SetWordCheckBox(doc, QStringLiteral("nearly"), leak == QLatin1String("3"));
    SetWordCheckBox(doc, QStringLiteral("lt50"), value("SKODY") == QLatin1String("1"));
    SetWordCheckBox(doc, QStringLiteral("gt50"), value("SKODY") == QLatin1String("2"));
    SetWordCheckBox(doc, QStringLiteral("yes"), value("ORGANY") == QLatin1String("1"));
    SetWordCheckBox(doc, QStringLiteral("no"), value("ORGANY") == QLatin1String("2"));
    // ORGANY_ANO is a flag string: its first character is for evacuation and its second for
    // closure. A missing character counts as not ticked.
    const QString measures = value("ORGANY_ANO");
    SetWordCheckBox(doc, QStringLiteral("evakuace"), measures.size() > 0 && measures.at(0) == QLatin1Char('1'));
    SetWordCheckBox(doc, QStringLiteral("uzavreni"), measures.size() > 1 && measures.at(1) == QLatin1Char('1'));

    // The first substance is written into row kSubstanceFirstRow without inserting anything, so
    // the template must already have that row.
    platform::WordTable table = doc.Table(3);
    int row = kSubstanceFirstRow;
    const char* const columns[] = {"CISLO", "P3A", "P4", "MNOZSTVI", "ZADR_PROST", "MATERIAL", "SELHANI"};
    for (const QHash<QString, QString>& substance : record.substances) {
        // From the second substance on, a row is inserted below the previous one before writing.
        // The second substance therefore lands in row 4, the third in row 5.
        if (row > kSubstanceFirstRow)
            table.InsertRowBelow(row - 1, 1, kSubstanceFirstRow);
        // The seven columns go into table columns 1 to 7 in the order of columns[]. A missing key
        // writes empty text.
        for (int c = 0; c < 7; ++c)
            table.InsertText(row, c + 1, substance.value(QLatin1String(columns[c])).trimmed());
        ++row;
    }
}

QString ExportAccidentReportToWord(const TAccidentRecord* record, const QString& id, bool withData,
                                   const consignment::TWordExport& settings)
{
    // With data but no record the empty result means nothing is made. Without data, the blank
    // template is exported with no ID and an empty filler.
    if (withData && !record)
        return {};
    consignment::TWordFill fill;
    if (withData)
        fill = [record](platform::WordDocument& doc) { FillAccidentReport(doc, *record); };
    return consignment::ExportToWord(settings, QStringLiteral("zon"), QString(), withData ? id : QString(), fill);
}

}  // namespace checks
