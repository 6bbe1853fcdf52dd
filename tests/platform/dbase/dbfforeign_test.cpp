// Other dBase readers and writers on our files: python3-dbfread reads what we write, python3-dbf
// writes what we read, and Perl's XBase walks the B-trees of our .mdx.
#include "dbftestutil.h"

#include "tests/support/testutil.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace platform;
using namespace dbftest;

namespace {

// Falls back to python3 found on PATH when /usr/bin/python3 is absent.
QString python()
{
    return QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

// Character, numeric with and without decimals, float, logical, date, memo and blob columns, so
// each encoder meets a foreign reader.
QList<DbfField> allTypes()
{
    return {dbfField("NAZEV", DbfFieldType::Character, 30), dbfField("POCET", DbfFieldType::Numeric, 8),
            dbfField("CENA", DbfFieldType::Numeric, 10, 2),  dbfField("KOEF", DbfFieldType::Float, 12, 4),
            dbfField("PLATI", DbfFieldType::Logical),       dbfField("DATUM", DbfFieldType::Date),
            dbfField("POZN", DbfFieldType::Memo),           dbfField("DATA", DbfFieldType::Blob)};
}

}  // namespace

TEST(DbfForeign, DbfreadReadsWhatWeWriteWithMemos)
{
    QTemporaryDir dir;
    // The same rows are written once per code page, and the encoding passed to dbfread matches the
    // page.
    for (CodePage page : {CodePage::Cp852, CodePage::Utf8}) {
        const QString file = dir.filePath(page == CodePage::Utf8 ? "utf.dbf" : "cp852.dbf");
        {
            auto t = DbfTable::create(file, allTypes(), {page, {}});
            appendRow(t, {{"NAZEV", QStringLiteral("Žluťoučký kůň")}, {"POCET", 42}, {"CENA", 1234.5},
                          {"KOEF", -0.125}, {"PLATI", true}, {"DATUM", QDate(2011, 3, 5)},
                          {"POZN", QStringLiteral("Řádek jedna\r\nŘádek dvě")}, {"DATA", QByteArray("\x00\x01\xFE\xFF", 4)}});
            // A long memo with the other columns left blank; dbfread must report those blanks as
            // null.
            appendRow(t, {{"NAZEV", "x"}, {"POZN", QString(3000, QLatin1Char('m'))}});
            appendRow(t, {{"NAZEV", "deleted"}});
            // Record numbers start at 1, so this deletes the third row.
            t->setDeleted(3, true);
        }
        // With char_decode_errors='strict', a byte invalid in the code page aborts with a nonzero
        // exit instead of a replacement character. Dates become ISO text and blob bytes become
        // lists of integers so that json.dumps can print them.
        const QString script = QStringLiteral(R"(
import sys, json, dbfread
t = dbfread.DBF(sys.argv[1], encoding=sys.argv[2], char_decode_errors='strict')
out = []
for r in t:
    r = dict(r)
    r['DATUM'] = r['DATUM'].isoformat() if r['DATUM'] else None
    r['DATA'] = list(r['DATA']) if r['DATA'] is not None else None
    out.append(r)
print(json.dumps(out))
)");
        const auto r = testutil::run(python(), {"-c", script, file, page == CodePage::Utf8 ? "utf-8" : "cp852"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QJsonArray rows = QJsonDocument::fromJson(r.out).array();
        ASSERT_EQ(rows.size(), 2);  // the deleted record is hidden
        const QJsonObject first = rows[0].toObject();
        EXPECT_EQ(first["NAZEV"].toString(), QStringLiteral("Žluťoučký kůň"));
        EXPECT_EQ(first["POCET"].toInt(), 42);
        EXPECT_DOUBLE_EQ(first["CENA"].toDouble(), 1234.5);
        EXPECT_DOUBLE_EQ(first["KOEF"].toDouble(), -0.125);
        EXPECT_TRUE(first["PLATI"].toBool());
        EXPECT_EQ(first["DATUM"].toString(), QStringLiteral("2011-03-05"));
        EXPECT_EQ(first["POZN"].toString(), QStringLiteral("Řádek jedna\r\nŘádek dvě"));
        EXPECT_EQ(first["DATA"].toArray(), (QJsonArray{0, 1, 254, 255}));
        const QJsonObject second = rows[1].toObject();
        EXPECT_EQ(second["POZN"].toString(), QString(3000, QLatin1Char('m')));
        // Blank numeric, logical and date columns must come back null, not as zero, false or some
        // date.
        EXPECT_TRUE(second["POCET"].isNull());
        EXPECT_TRUE(second["PLATI"].isNull());
        EXPECT_TRUE(second["DATUM"].isNull());
    }
}

TEST(DbfForeign, WeReadWhatPythonDbfWrites)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("PEOPLE.DBF");
    // The script makes a dBase III table with a memo column in cp852 and writes two rows, one with
    // an empty date and memo.
    const QString script = QStringLiteral(R"(
import sys, datetime, dbf
t = dbf.Table(sys.argv[1], 'ID C(10); N N(8,2); L L; D D; M M', dbf_type='db3', codepage='cp852')
t.open(dbf.READ_WRITE)
t.append(('Řehoř', 12.5, True, datetime.date(2011, 3, 5), 'Poznámka\r\nřádek ' * 60))
t.append(('druhý', -3, False, None, ''))
t.close()
)");
    const auto r = testutil::run(python(), {"-c", script, file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    auto t = DbfTable::open(dir.filePath("people.dbf"));
    ASSERT_EQ(t->recordCount(), 2);
    EXPECT_EQ(t->codePage(), CodePage::Cp852);
    EXPECT_EQ(t->value(1, 0), QStringLiteral("Řehoř"));
    EXPECT_DOUBLE_EQ(t->value(1, 1).toDouble(), 12.5);
    EXPECT_EQ(t->value(1, 2), QVariant(true));
    EXPECT_EQ(t->value(1, 3), QVariant(QDate(2011, 3, 5)));
    // The memo is a two-line text repeated 60 times, written by the other library's memo code.
    EXPECT_EQ(t->value(1, 4), QStringLiteral("Poznámka\r\nřádek ").repeated(60));
    EXPECT_DOUBLE_EQ(t->value(2, 1).toDouble(), -3);
    EXPECT_EQ(t->value(2, 2), QVariant(false));
    // An empty memo reads as a null QString.
    EXPECT_EQ(t->value(2, 4), QString());
    appendRow(t, {{"ID", QStringLiteral("třetí")}, {"M", "memo of ours"}});  // and we write into it
    EXPECT_EQ(t->value(3, 4), QStringLiteral("memo of ours"));
}

TEST(DbfForeign, PerlXBaseWalksOurIndexInOurOrder)
{
    // Only perl is checked: the Python tests above fail rather than skip when python3 or its
    // modules are missing.
    if (!testutil::haveProgram("perl"))
        GTEST_SKIP() << "perl is missing";
    QTemporaryDir dir;
    const QString file = dir.filePath("NL_POL.dbf");
    QList<int> expected;
    {
        auto t = DbfTable::create(file, noteItemFields(), {CodePage::Cp852, noteItemTags()});
        // Enough rows for several leaf blocks and a branch level above them.
        for (int i = 0; i < 700; ++i)
            appendRow(t, {{"ID", QStringLiteral("N%1").arg((i * 7919) % 100)}, {"POL", i % 13}, {"CISLO", "1203"}});
        t->setDeleted(5, true);
        // The expected order is taken from the tag after the deletion, while the table is still
        // open, so perl must walk the same entries in the same order.
        expected = tagOrder(t->tag(u"ID"));
    }
    const QString script = QStringLiteral(R"(
use XBase::Index;
my $ix = XBase::Index->new($ARGV[0], tag => 'ID') or die XBase::Index->errstr;
$ix->prepare_select;
while (my ($key, $rec) = $ix->fetch) { print "$rec\n"; }
)");
    const auto r = testutil::run("perl", {"-e", script, dir.filePath("NL_POL.mdx")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QList<int> walked;
    // The empty piece after the final newline is skipped.
    for (const QByteArray& line : r.out.split('\n'))
        if (!line.isEmpty())
            walked.append(line.toInt());
    EXPECT_EQ(walked, expected);
}
