/*
 * Fills a word-processor consignment note from a TNoteReportSource. ExportNoteToWord refreshes the
 * tables, finds the note and passes FillNoteDocument to ExportToWord as the fill step.
 * FillNoteDocument writes the note number, the address of each party and both carriers' vehicles
 * into form fields. It then lays out the goods in table 1 with one TItemLayout per item and
 * finally writes the remarks field. A running row index carries each item's start from the
 * previous item's return value, beginning at kCmrFirstRow or kNationalFirstRow. Every note field
 * is read from the source's current note row, so that cursor must stay on the found note.
 */
#include "consignment/noteword.h"

#include "consignment/tunnelcode.h"
#include "core/dangerlabels.h"
#include "core/strutil.h"

#include <QLocale>

#include <cmath>

namespace consignment {

namespace {

using TAlign = platform::WordTable::TAlignment;

// Pairs a note column that holds an address number with the prefix of the form fields it fills.
struct TPartyFields {
    const char* column;  // address number in the note row
    const char* prefix;  // of the form fields
};

// The "do" and "do2" entries also make FillNoteDocument fill that carrier's vehicles.
const TPartyFields kParties[] = {{"ODESILATEL", "od"}, {"PRIJEMCE", "pr"}, {"NAKLADKA", "na"},
                                 {"VYKLADKA", "vy"},   {"DOPRAVCE1", "do"}, {"DOPRAVCE2", "do2"}};

void fillParty(platform::WordDocument& doc, TNoteReportSource& source, const TPartyFields& party)
{
    const QString number = source.Note().FieldText(QLatin1String(party.column)).trimmed();
    // An address that is not in the book leaves the template's fields as they are.
    if (number.isEmpty() || !source.FindAddress(number))
        return;
    const platform::TQRDataSet& a = source.Addresses();
    // Form field names are the prefix, an underscore and a name; for example, prefix "pr" with
    // "ulice" gives "pr_ulice".
    const QString prefix = QLatin1String(party.prefix) + QLatin1Char('_');
    const auto field = [&](const char* name, const QString& value) { SetWordFormField(doc, prefix + QLatin1String(name), value); };
    field("nazev", a.FieldText(QStringLiteral("NAZEV")));
    field("ulice", a.FieldText(QStringLiteral("ULICE")));
    // Joins city and postal code, so "X" and "123" give "X, 123"; with both empty the field reads
    // ", ".
    field("misto", a.FieldText(QStringLiteral("MESTO")) + QStringLiteral(", ") + a.FieldText(QStringLiteral("PSC")));
    field("tel", a.FieldText(QStringLiteral("TELEFON")));
    field("fax", a.FieldText(QStringLiteral("FAX")));
    field("ico", a.FieldText(QStringLiteral("ICO")));
    field("dic", a.FieldText(QStringLiteral("DIC")));
}

void fillVehicles(platform::WordDocument& doc, TNoteReportSource& source, const QString& prefix, const QString& column)
{
    const platform::TQRDataSet& note = source.Note();
    // Each pair maps a form field suffix to a note column suffix; for example, with prefix "do"
    // and column "D1", column D1_SPZ_TV fills form field do_spz_ta.
    const std::pair<const char*, const char*> fields[] = {{"_spz_ta", "_SPZ_TV"}, {"_hm_ta", "_UHTV"}, {"_spz_na", "_SPZ_N"},
                                                          {"_hm_na", "_UHN"},     {"_spz_pr", "_SPZ_P"}, {"_hm_pr", "_UHP"}};
    for (const auto& [field, suffix] : fields)
        SetWordFormField(doc, prefix + QLatin1String(field), note.FieldText(column + QLatin1String(suffix)).trimmed());
}

QString volumeText(const QString& stored)
{
    // Rounds to four decimals before formatting, so 1.23456 becomes 1.2346. Shortest formatting
    // then drops trailing zeros, so 2.5 prints as 2.5 with the system decimal separator and no
    // group separator.
    const double volume = std::round(core::ParseFloat(stored) * 10000) / 10000;
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(volume, 'f', QLocale::FloatingPointShortest);
}

// Lays one goods item into the table. The constructor derives the layout flags and the name from
// TEXT, TEXT_NAD, ONLYNAME and NAZEV. cmr and national take the item's first row and return the
// first row of the next item.
class TItemLayout {
public:
    TItemLayout(platform::WordTable table, const platform::TQRDataSet& item) : m_table(table), m_item(item)
    {
        const QString text = field("TEXT");
        const QString code = field("TEXT_NAD").trimmed();
        // Entry-only needs a non-blank TEXT and a code of exactly "12". Its own row needs a
        // non-blank TEXT and a code below 11, so code "12" gives an entry-only item without its
        // own row.
        m_entryOnly = !text.trimmed().isEmpty() && code == QLatin1String("12");
        m_ownRow = !text.trimmed().isEmpty() && core::ParseInt(code) < 11;
        // Any ONLYNAME value that starts with t or T writes the name alone and leaves every other
        // cell empty.
        m_onlyName = field("ONLYNAME").trimmed().toUpper().startsWith(QLatin1Char('T'));
        // Code "11" puts TEXT before NAZEV in one name. An entry-only item shows TEXT as its name,
        // and any other item shows NAZEV.
        if (code == QLatin1String("11"))
            m_name = text + QLatin1Char(' ') + field("NAZEV");
        else
            m_name = m_entryOnly ? text : field("NAZEV");
    }

    // Returns the row of the next item.
    int cmr(int r)
    {
        // Both branches end two rows below the start. From row 26, an item with its own row moves
        // r to 27 and returns 28; otherwise 26 + 2 = 28 is returned.
        int p = r;
        if (m_ownRow) {
            m_table.SetFontSize(r, 2, 6);
            m_table.InsertText(r, 2, field("TEXT"));
            m_table.Merge(r, 2, r, 5);
            m_table.SetBottomBorderNone(r, 2);
            m_table.SetAlignment(r, 2, TAlign::Left);
            p = ++r;
        } else {
            // Without an entry row, the name cell spans both of the item's rows.
            m_table.Merge(p, 3, p + 1, 3);
        }
        m_table.SetFontSize(p, 3, nameSize());
        m_table.InsertText(p, 3, m_name);
        if (!m_onlyName) {
            put(p, 2, 7, QStringLiteral("UN ") + field("CISLO"));
            // The danger labels stay visible even for entry-only items.
            put(p, 4, 7, labels(), true);
            put(p, 5, 7, field("P4"));
            put(p, 6, 6, TunnelCodeText(field("P15A")));
            m_table.SetAlignment(p, 6, TAlign::Center);
            put(p, 8, 7, field("HMOTNOST").trimmed());
            put(p, 9, 7, volumeText(field("OBJEM")));
        }
        // An item with its entry row took one row more.
        return m_ownRow ? r + 1 : r + 2;
    }

    int national(int r)
    {
        // Only the first item uses the template's rows as they stand. Each later item, where r is
        // past kNationalFirstRow, first adds rows through InsertRowBelow and SplitIntoRows.
        if (r > kNationalFirstRow) {
            m_table.InsertRowBelow(r - 2, 1, kNationalFirstRow);
            m_table.SplitIntoRows(r, 8);
        }
        // c = -2 moves the later cells of row r two places left, matching the three cells of
        // columns 2 to 4 that were merged into one.
        int p = r, c = 0;
        if (m_ownRow) {
            m_table.SetBold(r, 2, false);
            m_table.InsertText(r, 2, field("TEXT"));
            for (int column : {2, 3, 4})
                m_table.SplitIntoRows(r, column);
            m_table.Merge(r, 2, r, 4);
            m_table.SetBottomBorderNone(r, 2);
            m_table.SetAlignment(r, 2, TAlign::Left);
            p = r + 1;
            c = -2;
        }
        m_table.SetRowHeight(r, 0.5);
        m_table.SetFontSize(p, 3, 7);
        m_table.InsertText(p, 3, m_name);
        if (!m_onlyName) {
            // The item number POL stays visible even for entry-only items.
            put(r, 1, 8, field("POL").trimmed(), true);
            put(p, 2, 8, QStringLiteral("UN ") + field("CISLO"));
            put(p, 4, 8, labels(), true);
            put(r, 5 + c, 8, field("P4"));
            put(r, 6 + c, 8, core::FormatClassificationCode(labelCodes(), field("P3A").trimmed(), field("P3B").trimmed()));
            put(r, 7 + c, 6, TunnelCodeText(field("P15A")));
            put(r, 8 + c, 8, field("DRUH_OBALU").trimmed());
            // The piece count goes one row down in column 8, which c never shifts.
            put(r + 1, 8, 8, field("POCET_KS").trimmed());
            put(r, 9 + c, 8, field("BRUTTO").trimmed());
            put(r, 10 + c, 8, field("HMOTNOST").trimmed());
            put(r, 11 + c, 8, volumeText(field("OBJEM")));
        }
        // A national item always takes rows r and r + 1.
        return r + 2;
    }

private:
    QString field(const char* name) const { return m_item.FieldText(QLatin1String(name)); }
    // Removes every "{--none--}" from P5 before the label codes are used.
    QString labelCodes() const { return field("P5").remove(QStringLiteral("{--none--}")).trimmed(); }
    QString labels() const { return core::FormatDangerLabels(labelCodes(), field("P3A").trimmed()); }

    // Longer names get a smaller font, and an item with its own row drops one more size. For
    // example, a 120-character name gets 4 with its own row and 5 without, a 40-character name
    // gets 6, and a name over 200 characters gets 4.
    double nameSize() const
    {
        const qsizetype length = m_name.size();
        if (length > 200)
            return 4;
        if (length > 100)
            return m_ownRow ? 4 : 5;
        if (length > 50)
            return m_ownRow ? 5 : 6;
        return 6;
    }

    // An entry-only item keeps its cells empty, except the name, the labels and the item number.
    void put(int row, int column, double size, const QString& text, bool keptForEntry = false)
    {
        // The font size is set even when the text is blanked for an entry-only item.
        m_table.SetFontSize(row, column, size);
        m_table.InsertText(row, column, m_entryOnly && !keptForEntry ? QString() : text);
    }

    platform::WordTable m_table;
    const platform::TQRDataSet& m_item;
    bool m_entryOnly = false, m_ownRow = false, m_onlyName = false;
    QString m_name;
};

QString environmentText(TNoteReportSource& source, bool cmr, const QString& language)
{
    const QString key = QStringLiteral("SDangerForEnvi"), section = QStringLiteral("way-bill-print");
    const QString text = source.Text(key, section, language);
    // The CMR note shows the text in the chosen language and in German, joined by " / "; the
    // national note shows the chosen language only.
    return cmr ? text + QStringLiteral(" / ") + source.Text(key, section, QStringLiteral("DE")) : text;
}

}  // namespace

void FillNoteDocument(platform::WordDocument& doc, TNoteReportSource& source, const QString& id, bool cmr,
                      const QString& language)
{
    SetWordFormField(doc, QStringLiteral("cislo_nl"), id);
    // Parties are filled in kParties order, and each carrier's vehicles follow its own address.
    for (const TPartyFields& party : kParties) {
        fillParty(doc, source, party);
        if (QLatin1String(party.prefix) == QLatin1String("do"))
            fillVehicles(doc, source, QStringLiteral("do"), QStringLiteral("D1"));
        else if (QLatin1String(party.prefix) == QLatin1String("do2"))
            fillVehicles(doc, source, QStringLiteral("do2"), QStringLiteral("D2"));
    }
    const platform::TQRDataSet& note = source.Note();
    SetWordFormField(doc, QStringLiteral("pppn"), note.FieldText(QStringLiteral("POKYNY_PPN")).trimmed());
    SetWordFormField(doc, QStringLiteral("dd"), note.FieldText(QStringLiteral("DOKLADY1")));
    const QString remarks = note.FieldText(QStringLiteral("POZNAMKY"));

    platform::WordTable table = doc.Table(1);
    source.OpenItems(id);
    platform::TQRDataSet& items = source.Items();
    // Two goods rows per item from kCmrFirstRow on, so three items need 25 + 6 = 31 rows. The
    // count moves the items cursor, and the next loop starts again from First.
    if (cmr) {
        // Two goods rows per item, as many as the items take.
        int needed = kCmrFirstRow - 1;
        for (items.First(); !items.Eof(); items.Next())
            needed += 2;
        table.EnsureRows(needed);
    }
    QString environment;
    int r = cmr ? kCmrFirstRow : kNationalFirstRow;
    for (items.First(); !items.Eof(); items.Next()) {
        const QString un = items.FieldText(QStringLiteral("CISLO")).trimmed();
        // The environment text is set once any item qualifies, and no later item clears it.
        if (EnvironmentRemarkApplies(source, un, items.FieldText(QStringLiteral("NR")).trimmed()))
            environment = environmentText(source, cmr, language);
        TItemLayout layout(table, items);
        r = cmr ? layout.cmr(r) : layout.national(r);
    }
    // The remarks field starts with the environment line and CR LF, so a note without a hazardous
    // item begins with an empty line.
    SetWordFormField(doc, QStringLiteral("poznamky"), environment + QStringLiteral("\r\n") + remarks);
}

QString ExportNoteToWord(TNoteReportSource& source, const QString& id, bool cmr, bool withData, const TWordExport& settings)
{
    // Tables are refreshed before the lookup, so the note is found in current data.
    source.RefreshTables();
    // Without data, no note is looked up, the fill step stays empty and an empty id is passed.
    if (withData && !source.FindNote(id))
        return {};
    const QString kind = cmr ? QStringLiteral("cmr") : QStringLiteral("nl");
    const QString suffix = cmr ? QStringLiteral("2012") : QString();
    TWordFill fill;
    if (withData)
        fill = [&](platform::WordDocument& doc) { FillNoteDocument(doc, source, id, cmr, settings.language); };
    return ExportToWord(settings, kind, suffix, withData ? id : QString(), fill);
}

}  // namespace consignment
