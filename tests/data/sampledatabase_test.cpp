// Checks of the bundled sample database, built here from the sources exactly as the build does.
#include "core/cipher.h"
#include "core/cipheredtext.h"
#include "core/config.h"
#include "core/langtext.h"
#include "core/datapassphrase.h"
#include "core/runstate.h"
#include "data/generator/sampledatabase.h"
#include "data/generator/schema.h"
#include "data/generator/tsvfile.h"
#include "platform/db/ttable.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sampledata;

namespace {

const QString& sampleFolder()
{
    static QTemporaryDir dir;
    // Builds the sample once per test program into a temporary folder that lives until exit. Every
    // test shares this build, and a build failure throws inside whichever test asks first.
    static const bool built = [] {
        buildSampleDatabase(testutil::sourcePath(QStringLiteral("data")), dir.path(), core::DefaultDataPassPhrase());
        return true;
    }();
    (void)built;
    static const QString path = dir.path();
    return path;
}

const QList<SchemaTable>& schema()
{
    static const QList<SchemaTable> tables = readSchema(testutil::sourcePath(QStringLiteral("data/schema.txt")));
    return tables;
}

// Follows the generator's @ rule: a cell starting with @ is read from that file under data. An
// unreadable file gives a marker text, so the comparison fails instead of passing on an empty
// value.
QString sourceText(const QString& cell)
{
    if (!cell.startsWith(u'@'))
        return cell;
    QFile file(testutil::sourcePath(QStringLiteral("data/") + cell.mid(1)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<unreadable>");
}

}  // namespace

// The start-up opens every reference table on its tag and stops at the first failure.
TEST(SampleDatabase, EveryTableOpensWithItsColumnsAndTags)
{
    // Requires at least 40 tables, so an empty or truncated schema cannot pass.
    ASSERT_GE(schema().size(), 40);
    for (const SchemaTable& t : schema()) {
        SCOPED_TRACE(t.fileName.toStdString());
        platform::TTable table;
        table.SetDatabaseName(sampleFolder());
        table.SetTableName(t.fileName);
        ASSERT_NO_THROW(table.Open());
        // Column count and order must match the schema exactly, compared index by index.
        ASSERT_EQ(table.FieldCount(), t.columns.size());
        for (int i = 0; i < t.columns.size(); ++i)
            EXPECT_EQ(table.Fields(i)->FieldName(), t.columns[i].field.name);
        EXPECT_EQ(table.handle()->tagDefs(), t.tags);
        for (const auto& tag : t.tags)
            EXPECT_NO_THROW(table.SetIndexName(tag.name)) << tag.name.toStdString();
        EXPECT_EQ(table.handle()->codePage(), platform::CodePage::Utf8);
    }
}

TEST(SampleDatabase, EncipheredColumnsGiveBackTheirSources)
{
    // Decoding uses the same default passphrase the sample was built with.
    core::TCipherManager cipher;
    cipher.InitKey(core::DefaultDataPassPhrase());
    int checked = 0;
    for (const SchemaTable& t : schema()) {
        if (t.fileName.compare(QStringLiteral("LANG.dbf"), Qt::CaseInsensitive) == 0)
            continue;
        const TsvFile source = readTsv(testutil::sourcePath(QStringLiteral("data/") + t.sourceName()));
        platform::TTable table;
        table.SetDatabaseName(sampleFolder());
        table.SetTableName(t.fileName);
        table.Open();
        // Records are matched to source rows in order from First, so the table must keep the
        // source file's row order.
        ASSERT_EQ(table.RecordCount(), int(source.rows.size())) << t.fileName.toStdString();
        for (const SchemaColumn& column : t.columns) {
            const int col = source.column(column.field.name);
            // Enciphered columns that the source file has no header for are skipped.
            if (!column.enciphered || col < 0)
                continue;
            const QString& name = column.field.name;
            table.First();
            for (const QStringList& row : source.rows) {
                const QString expected = sourceText(row[col]);
                QString plain;
                // A blob is decoded with CodeBytes and has a SIZE_ column holding the plain text's
                // UTF-8 byte count. For example, "Stránka" is 7 characters but 8 bytes.
                if (column.field.type == platform::DbfFieldType::Blob) {
                    const QByteArray stored = table.FieldByName(name)->AsBytes();
                    EXPECT_EQ(table.FieldByName(QStringLiteral("SIZE_") + name)->AsLargeInt(), expected.toUtf8().size());
                    plain = QString::fromUtf8(cipher.CodeBytes(stored));
                } else {
                    const QString stored = table.FieldByName(name)->AsString();
                    // A non-empty character value equal to its source would show that it was
                    // stored unenciphered.
                    EXPECT_TRUE(expected.isEmpty() || stored != expected) << "stored in the clear";
                    plain = cipher.DecodeString(stored);
                }
                EXPECT_EQ(plain, expected) << t.fileName.toStdString() << " " << name.toStdString();
                ++checked;
                // Moves one record per source row. The next column starts again from First.
                table.Next();
            }
        }
    }
    // More than 300 values must be checked, so losing the enciphered columns cannot pass
    // unnoticed.
    EXPECT_GT(checked, 300);
}

// Every entry the panes are meant to reach is there for both sample years.
TEST(SampleDatabase, ListedEntriesExistForBothYears)
{
    platform::TTable adr;
    adr.SetDatabaseName(sampleFolder());
    adr.SetTableName(QStringLiteral("adr.DBF"));
    // The CISLO tag is searched with VERSION, UN number and NR, in the order the FindKey calls
    // pass them. An empty NR means the entry without a suffix.
    adr.SetIndexName(QStringLiteral("CISLO"));
    adr.Open();
    for (const char* year : {"2009", "2011"})
        for (const char* un : {"1202", "1203", "1090", "3082", "1005", "1017", "0081", "0012", "3101", "3221", "2910",
                               "2915", "1798", "1845", "3257"})
            EXPECT_TRUE(adr.FindKey({QString::fromLatin1(year), QString::fromLatin1(un), QString()})) << year << " " << un;
    // An entry under the same UN number with a suffix does not hide the first one.
    ASSERT_TRUE(adr.FindKey({QStringLiteral("2011"), QStringLiteral("1202"), QString()}));
    EXPECT_EQ(adr.FieldByName(QStringLiteral("NR"))->AsString(), QString());
    // The entry with NR 2 under the same UN number is found on its own and has ADRONLY set.
    ASSERT_TRUE(adr.FindKey({QStringLiteral("2011"), QStringLiteral("1202"), QStringLiteral("2")}));
    EXPECT_TRUE(adr.FieldByName(QStringLiteral("ADRONLY"))->AsBoolean());
}

// Every text key the code asks for is in LANG.dbf in all six languages.
TEST(SampleDatabase, TextsTheCodeAsksForExistInEveryLanguage)
{
    platform::TTable lang;
    lang.SetDatabaseName(sampleFolder());
    lang.SetTableName(QStringLiteral("LANG.dbf"));
    lang.SetIndexName(QStringLiteral("NAME"));
    lang.Open();
    // Each caption key in section main must give a non-empty text for every language code.
    for (const QString& key : core::LanguageCaptionKeys)
        for (const QString& column : core::LanguageCodes)
            EXPECT_FALSE(core::LangText(lang, key, QStringLiteral("main"), column).isEmpty())
                << key.toStdString() << " " << column.toStdString();
    EXPECT_EQ(core::LangText(lang, QStringLiteral("SPolish"), QStringLiteral("main"), QStringLiteral("PL")),
              QStringLiteral("Polski"));
    // ExpandLangTags replaces the placeholder using section P10 and language DE.
    EXPECT_EQ(core::ExpandLangTags(lang, QStringLiteral("{--SNormal--}"), QStringLiteral("P10"), QStringLiteral("DE")),
              QStringLiteral("normal"));
}

// The paragraphs the panes open read through the regulation routines, road and rail apart.
TEST(SampleDatabase, RegulationParagraphsReadForRoadAndRail)
{
    core::TCipherManager cipher;
    cipher.InitKey(core::DefaultDataPassPhrase());
    platform::TTable odkazy;
    odkazy.SetDatabaseName(sampleFolder());
    odkazy.SetTableName(QStringLiteral("ODKAZY.DBF"));
    odkazy.Open();
    auto block = [&](const QString& id, const QString& name) {
        return core::ReadRegulationText(odkazy, QStringLiteral("EN"), id, name, cipher, true, false, false);
    };
    // ReadRegulationText reads RegVersionIndex and RegulationSetIndex from the shared run state.
    // Regime 0 must give text with "vehicle" and regime 1 text with "wagon".
    core::Run().RegVersionIndex = 4;
    for (std::uint8_t regime : {0, 1}) {
        core::Run().RegulationSetIndex = regime;
        const QString vehicle = regime == 0 ? QStringLiteral("vehicle") : QStringLiteral("wagon");
        EXPECT_TRUE(block(QStringLiteral("7.5"), QStringLiteral("7.5.2.1/X")).contains(vehicle)) << int(regime);
        EXPECT_FALSE(block(QStringLiteral("4.1.10"), QStringLiteral("MP19")).isEmpty()) << int(regime);
    }
    // Sets the state back to regime 0 with RegVersionIndex 3. These values stay in the run state
    // after this test.
    core::Run().RegulationSetIndex = 0;
    core::Run().RegVersionIndex = 3;
    for (const char* id : {"ochr.vzd", "1.1.3.6", "4.1.4", "4.1.10", "5.4", "7.5", "8.1.5"})
        EXPECT_TRUE(block(QString::fromLatin1(id), {}).contains(QStringLiteral("</html>"))) << id;
    EXPECT_FALSE(block(QStringLiteral("5.4"), QStringLiteral("PPPN")).isEmpty());
}
