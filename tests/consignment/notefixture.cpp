/*
 * Builds an in-memory consignment-note source and helpers for report tests. MemoryNoteSource reads
 * interface texts from the way-bill*.tsv files under data/lang when it is constructed, and keys
 * them by section/key and then by language. addFixtureNote fills its note, address and item rows.
 * OpenItems must run for a note before Items() is read, because it picks and sorts that note's
 * rows. pageTexts and screenshot inspect a report after it has been prepared.
 */
#include "tests/consignment/notefixture.h"

#include "platform/report/qrrender.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace notetest {

namespace {

// A backslash followed by t or n becomes a tab or a newline, and any other escaped character is
// kept without its backslash, so a doubled backslash gives one backslash. A backslash at the very
// end fails the i + 1 check and is copied as it is.
QString unescape(const QString& field)
{
    QString out;
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == QLatin1Char('\\') && i + 1 < field.size()) {
            const QChar c = field[++i];
            out += c == QLatin1Char('t') ? QStringLiteral("\t") : c == QLatin1Char('n') ? QStringLiteral("\n") : QString(c);
        } else {
            out += field[i];
        }
    }
    return out;
}

}  // namespace

// The loop rewinds first, so the search covers every row whatever the cursor held. On a match the
// cursor stays on that row, so the caller's FieldText calls read it. With no match the cursor is
// left past the last row.
bool RowsDataSet::Find(const QString& field, const QString& value)
{
    for (First(); !Eof(); Next())
        if (FieldText(field) == value)
            return true;
    return false;
}

MemoryNoteSource::MemoryNoteSource()
{
    const QDir dir(testutil::sourcePath(QStringLiteral("data/lang")));
    // Every matching file adds to the same table, so a later file overwrites an equal section/key
    // and language.
    for (const QString& name : dir.entryList({QStringLiteral("way-bill*.tsv")})) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::ReadOnly);
        // SkipEmptyParts drops blank lines, including the one after a final newline, so none of
        // them becomes a row.
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Columns 0 and 1 of each row are the section and the key; header cells 2 to 7 name the
        // languages.
        const QStringList header = lines.first().split(QLatin1Char('\t'));
        for (const QString& line : lines.mid(1)) {
            const QStringList cells = line.split(QLatin1Char('\t'));
            // For each of the six language columns, a row whose first two cells are "Main" and
            // "Title" is stored under "Main/Title", the same section-first order that Text looks
            // up.
            for (int c = 2; c < 8; ++c)
                m_texts[cells[0] + QLatin1Char('/') + cells[1]][header[c]] = unescape(cells[c]);
        }
    }
}

void MemoryNoteSource::OpenItems(const QString& noteId)
{
    // Clears the rows of the previously opened note so that only noteId's items remain.
    m_items.rows.clear();
    for (const Row& r : allItems)
        if (r.value(QStringLiteral("ID")) == noteId)
            m_items.rows.push_back(r);
    // POL is compared as a number, so "10" sorts after "2". The stable sort keeps rows with equal
    // POL in their allItems order.
    std::stable_sort(m_items.rows.begin(), m_items.rows.end(),
                     [](const Row& a, const Row& b) { return a.value("POL").toInt() < b.value("POL").toInt(); });
    m_items.First();
}

QString MemoryNoteSource::Text(const QString& key, const QString& section, const QString& language)
{
    // A missing key or language yields an empty string. Any literal backslash-r-backslash-n that
    // remains after unescaping becomes a CR LF break.
    return m_texts.value(section + QLatin1Char('/') + key).value(language).replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
}

// Every item gets the same packaging and quantities: 4 pieces of "sud", BRUTTO 210, HMOTNOST 800
// and OBJEM "1,2" with a decimal comma. The arguments fill P4 (group), P5 (labels), P3B (code) and
// P15A (tunnel).
Row item(const QString& note, int pol, const QString& un, const QString& name, const QString& cls,
         const QString& labels, const QString& group, const QString& code, const QString& tunnel)
{
    return {{"ID", note}, {"POL", QString::number(pol)}, {"CISLO", un}, {"NR", ""}, {"NAZEV", name}, {"P3A", cls},
            {"P3B", code}, {"P4", group}, {"P5", labels}, {"P15A", tunnel}, {"DRUH_OBALU", "sud"},
            {"POCET_KS", "4"}, {"BRUTTO", "210"}, {"HMOTNOST", "800"}, {"OBJEM", "1,2"}};
}

void addFixtureNote(MemoryNoteSource& source)
{
    const QString id = QStringLiteral("2026/001");
    // Parties 1 to 5 match the address rows below. DOPRAVCE2 is "99", which no address row has, so
    // looking up the second carrier fails.
    source.notes.rows.push_back({{"ID", id}, {"ODESILATEL", "1"}, {"PRIJEMCE", "2"}, {"NAKLADKA", "3"},
                                 {"VYKLADKA", "4"}, {"DOPRAVCE1", "5"}, {"DOPRAVCE2", "99"},
                                 {"D1_SPZ_TV", "1AB 2345"}, {"D1_UHTV", "12"}, {"D1_SPZ_N", "5Z 0001"},
                                 {"D1_UHN", "24"}, {"D1_SPZ_P", "4P 7788"}, {"D1_UHP", "10"},
                                 {"POKYNY_PPN", "ve voze"}, {"DOKLADY1", "osvědčení řidiče"},
                                 {"POZNAMKY", "Křehké, převážet opatrně"}});
    // Every party shares the same phone, fax, ICO and DIC; only the name and location differ.
    auto address = [](const char* id, const char* name, const char* street, const char* town, const char* psc) {
        return Row{{"ID", id}, {"NAZEV", name}, {"ULICE", street}, {"MESTO", town}, {"PSC", psc},
                   {"TELEFON", "+420 566 123 456"}, {"FAX", "+420 566 123 457"}, {"ICO", "12345678"}, {"DIC", "CZ12345678"}};
    };
    source.addresses.rows = {
        address("1", "Chemické závody Žďár s.r.o.", "Průmyslová 12", "Žďár nad Sázavou", "591 01"),
        address("2", "Čerpací stanice Ústí a.s.", "Hraniční 7", "Ústí nad Labem", "400 01"),
        address("3", "Sklad Kolín", "Nádražní 3", "Kolín", "280 02"),
        address("4", "Překladiště Děčín", "Labská 44", "Děčín", "405 02"),
        address("5", "Dopravní společnost Čáslav", "Žitná 5", "Čáslav", "286 01"),
    };
    // The first two items keep the default tunnel "(D/E)". The third passes the code "1.1D" and an
    // empty tunnel.
    source.allItems = {
        item(id, 1, "1203", "BENZÍN MOTOROVÝ", "3", "3", "II"),
        item(id, 2, "1005", "AMONIAK, BEZVODÝ", "2", "2.3+8", ""),
        item(id, 3, "0081", "TRHAVINA TYPU A", "1", "1+{--none--}", "", "1.1D", ""),
    };
    // 1203 is on the note and 3082 is not, so of the note's items only UN 1203 counts as an
    // environment hazard.
    source.hazardous = {QStringLiteral("1203"), QStringLiteral("3082")};
}

// Collects only the Text commands of one page, in the order the page stores them.
QStringList pageTexts(const platform::TQRPreparedDocument& doc, int page)
{
    QStringList texts;
    for (const platform::TQRPrintCommand& c : doc.pages.at(page).commands)
        if (c.kind == platform::TQRPrintCommand::Text)
            texts << c.text;
    return texts;
}

void screenshot(const platform::TQRPreparedDocument& doc, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELMAR_SCREENSHOT_DIR");
    // An unset or empty variable, or a document with no pages, writes nothing.
    if (folder.isEmpty() || doc.PageCount() == 0)
        return;
    QDir().mkpath(folder);
    // 150 dots per inch expressed per millimetre, about 5.906, so a page 210 mm wide becomes 1240
    // pixels.
    constexpr double pixelsPerMm = 150 / 25.4;
    const QSizeF size = doc.pages.front().size;
    // The picture takes its size from the first page, the only page rendered below.
    QImage image(qRound(size.width() * pixelsPerMm), qRound(size.height() * pixelsPerMm), QImage::Format_RGB32);
    // The white fill gives the page its background before the report page is painted onto it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    platform::renderReportPage(doc, 0, painter, pixelsPerMm);
    // Painting is ended before the image is saved.
    painter.end();
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace notetest
