/*
 * Checks the order and the seeks of .mdx tags on a DbfTable: composite expressions with STR, Czech
 * collation with case and accents ranked second, numeric, date, descending, conditional and unique
 * tags, and exact, nearest and prefix seeks. A fixture helper creates one table, t.dbf, with given
 * fields, tags and rows; a test that builds a second table first drops the first and removes its
 * files. Several tests mix keys of digits only with keys holding letters, checking that both give
 * one collation order and that seeks with letters find their place.
 */
#include "dbftestutil.h"

#include "platform/dbase/dbfcollator.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace platform;
using namespace dbftest;

namespace {

class DbfTagTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    // Rows are appended in order, so the first row is record 1; the file name is fixed, so only
    // one table at a time.
    std::shared_ptr<DbfTable> table(const QList<DbfField>& fields, const QList<DbfTagDef>& tags,
                                    const QList<QVariantMap>& rows, CodePage page = CodePage::Cp852)
    {
        auto t = DbfTable::create(dir.filePath("t.dbf"), fields, {page, tags});
        for (const auto& row : rows)
            appendRow(t, row);
        return t;
    }

    // The key columns of each record in tag order, joined, to read failures easily.
    static QStringList keys(const DbfTag& tag)
    {
        QStringList out;
        for (int i = 0; i < tag.count(); ++i)
            out.append(tag.keyAt(i).text.isEmpty() ? QString::number(tag.keyAt(i).number) : tag.keyAt(i).text.trimmed());
        return out;
    }
};

DbfField c(const char* name, int width)
{
    return dbfField(name, DbfFieldType::Character, width);
}

// dec defaults to 0, a whole-number column.
DbfField n(const char* name, int width, int dec = 0)
{
    return dbfField(name, DbfFieldType::Numeric, width, dec);
}

}  // namespace

TEST_F(DbfTagTest, CompositeKeysOrderAsDbaseOrdersThem)
{
    struct Case {
        const char* expression;
        QList<DbfField> fields;
        QList<QVariantMap> rows;
        QList<int> order;
    };
    // First case: VERSION 2009 leads, then CISLO 1090, then the three 1202 rows by NR with the
    // blank one first: 3, 4, 2, 1, 5. STR pads numbers on the left, so 1 < 2 < 10 and 9 < 10 <
    // 100.
    const Case cases[] = {
        {"VERSION+CISLO+NR",
         {c("VERSION", 4), c("CISLO", 4), c("NR", 2)},
         {{{"VERSION", "2011"}, {"CISLO", "1202"}, {"NR", "1"}},
          {{"VERSION", "2011"}, {"CISLO", "1202"}},
          {{"VERSION", "2009"}, {"CISLO", "1203"}},
          {{"VERSION", "2011"}, {"CISLO", "1090"}},
          {{"VERSION", "2011"}, {"CISLO", "1202"}, {"NR", "2"}}},
         {3, 4, 2, 1, 5}},
        {"ID+STR(POL,8,0)",
         {c("ID", 20), n("POL", 8)},
         {{{"ID", "A"}, {"POL", 10}}, {{"ID", "A"}, {"POL", 2}}, {{"ID", "B"}, {"POL", 1}}, {{"ID", "A"}, {"POL", 1}}},
         {4, 2, 1, 3}},
        {"str(ID,10)+str(ITEM,4)",
         {n("ID", 10), n("ITEM", 4)},
         {{{"ID", 10}, {"ITEM", 1}}, {{"ID", 9}, {"ITEM", 2}}, {{"ID", 9}, {"ITEM", 1}}, {{"ID", 100}, {"ITEM", 3}}},
         {3, 2, 1, 4}},
        {"CISLO+NR+PARAGRAF+str(RANK, 4)",
         {c("CISLO", 4), c("NR", 2), c("PARAGRAF", 10), n("RANK", 4)},
         {{{"CISLO", "1203"}, {"PARAGRAF", "B"}, {"RANK", 1}},
          {{"CISLO", "1203"}, {"PARAGRAF", "A"}, {"RANK", 20}},
          {{"CISLO", "1203"}, {"PARAGRAF", "A"}, {"RANK", 3}},
          {{"CISLO", "1090"}, {"PARAGRAF", "Z"}, {"RANK", 1}}},
         {4, 3, 2, 1}},
    };
    for (const auto& k : cases) {
        // A tag definition is name, expression, condition, unique, descending.
        auto t = table(k.fields, {{"K", k.expression, {}, false, false}}, k.rows);
        EXPECT_EQ(tagOrder(t->tag(u"K")), k.order) << k.expression;
        // The table must go before its files are removed, since the next case creates t.dbf again.
        t.reset();
        QFile::remove(dir.filePath("t.dbf"));
        QFile::remove(dir.filePath("t.mdx"));
    }
}

TEST_F(DbfTagTest, CzechCollationWithCaseAndAccentsSecondAndDuplicatesInRecordOrder)
{
    const QStringList names = {"chléb", "hrách", "Cukr", "čaj", "Ábel", "abeceda", "Zebra", "žito",
                               "abc",   "ABC",   "abd",  "abc"};
    QList<QVariantMap> rows;
    for (const auto& name : names)
        rows.append({{"NAZEV", name}});
    for (CodePage page : {CodePage::Cp852, CodePage::Utf8}) {
        auto t = table({c("NAZEV", 30)}, {{"NAZEV", "NAZEV", {}, false, false}}, rows, page);
        EXPECT_EQ(keys(t->tag(u"NAZEV")), (QStringList{"abc", "abc", "ABC", "abd", "abeceda", "Ábel", "Cukr", "čaj",
                                                       "hrách", "chléb", "Zebra", "žito"}));
        // Lower case comes before upper, so both "abc" rows, records 9 and 12, precede "ABC",
        // record 10.
        EXPECT_EQ(tagOrder(t->tag(u"NAZEV")).mid(0, 3), (QList<int>{9, 12, 10}));  // equal keys by record number
        t.reset();
        QFile::remove(dir.filePath("t.dbf"));
    }
}

TEST_F(DbfTagTest, NumericDateDescendingAndConditionTags)
{
    auto t = table({n("ID", 8, 2), dbfField("D", DbfFieldType::Date), c("TYP", 1)},
                   {{"ID", "ID", {}, false, false},
                    {"DATUM", "D", {}, false, false},
                    {"DOWN", "ID", {}, false, true},
                    {"ONLYA", "ID", "TYP = 'A' .AND. .NOT. DELETED()", false, false},
                    {"UNIQ", "TYP", {}, true, false}},
                   {{{"ID", 10}, {"D", QDate(2011, 1, 2)}, {"TYP", "A"}},
                    {{"ID", -5}, {"D", QDate(2009, 12, 31)}, {"TYP", "B"}},
                    {{"ID", 2.5}, {"TYP", "A"}},
                    {{"TYP", "B"}}});
    EXPECT_EQ(tagOrder(t->tag(u"ID")), (QList<int>{2, 4, 3, 1}));  // blank counts as 0
    // Records 3 and 4 have no date and sort first, by record number, then 2009 and 2011.
    EXPECT_EQ(tagOrder(t->tag(u"DATUM")), (QList<int>{3, 4, 2, 1}));
    // Descending reverses ID: 10, 2.5, blank as 0, -5.
    EXPECT_EQ(tagOrder(t->tag(u"DOWN")), (QList<int>{1, 3, 4, 2}));
    // Only TYP A rows are in the tag: 2.5 then 10.
    EXPECT_EQ(tagOrder(t->tag(u"ONLYA")), (QList<int>{3, 1}));
    // Unique keeps the first record of each key: 1 for A, 2 for B.
    EXPECT_EQ(tagOrder(t->tag(u"UNIQ")), (QList<int>{1, 2}));
    EXPECT_EQ(t->tag(u"ID").keyType(), DbfKeyType::Numeric);
    // A change moves the record within every tag it is in.
    DbfRecord r = t->readRecord(1);
    r.setValue("ID", -10);
    r.setValue("TYP", "B");
    t->writeRecord(r);
    // Record 1 now holds -10, so it leads: -10, -5, 0, 2.5.
    EXPECT_EQ(tagOrder(t->tag(u"ID")), (QList<int>{1, 2, 4, 3}));
    EXPECT_EQ(tagOrder(t->tag(u"ONLYA")), (QList<int>{3}));
    // Record 1 is now TYP B and comes before record 2, and record 3 is the only A left: A's 3,
    // then B's 1.
    EXPECT_EQ(tagOrder(t->tag(u"UNIQ")), (QList<int>{3, 1}));
    // Positions count from 0; a record outside the tag gives -1.
    EXPECT_EQ(t->tag(u"ID").positionOf(4), 2);
    EXPECT_EQ(t->tag(u"ONLYA").positionOf(1), -1);
}

TEST_F(DbfTagTest, SeeksExactNearestAndPartial)
{
    auto t = table(noteItemFields(), noteItemTags(),
                   {{{"ID", "N1"}, {"POL", 2}, {"CISLO", "1202"}},
                    {{"ID", "N1"}, {"POL", 1}, {"CISLO", "1202"}, {"NR", "1"}},
                    {{"ID", "N2"}, {"POL", 1}, {"CISLO", "1203"}},
                    {{"ID", "N10"}, {"POL", 1}, {"CISLO", "1090"}}});
    const DbfTag& id = t->tag(u"ID");
    DbfRecord key = t->blankRecord();
    key.setValue("ID", "N1");
    key.setValue("POL", 2);
    EXPECT_EQ(id.recNoAt(id.seekExact(id.keyFor(key))), 1);
    key.setValue("POL", 7);
    EXPECT_EQ(id.seekExact(id.keyFor(key)), -1);
    // The first item of a note: nearest key with the note number alone.
    DbfRecord first = t->blankRecord();
    first.setValue("ID", "N1");
    // The blank POL sorts before POL 1, so the nearest key is record 2, the N1 row with POL 1.
    EXPECT_EQ(id.recNoAt(id.seekNearest(id.keyFor(first))), 2);
    first.setValue("ID", "N3");
    // As text, N10 sorts between N1 and N2, and N3 is past them all, so the seek gives count.
    EXPECT_EQ(id.seekNearest(id.keyFor(first)), id.count());  // past the last key
    // An empty NR is found by its own key, and the entry with NR "1" does not hide it.
    const DbfTag& cislo = t->tag(u"CISLO");
    DbfRecord sub = t->blankRecord();
    sub.setValue("CISLO", "1202");
    EXPECT_EQ(cislo.recNoAt(cislo.seekExact(cislo.keyFor(sub))), 1);
    sub.setValue("NR", "1");
    EXPECT_EQ(cislo.recNoAt(cislo.seekExact(cislo.keyFor(sub))), 2);
    // What a user types: a prefix.
    EXPECT_EQ(cislo.recNoAt(cislo.seekExact(cislo.keyFromText("120"), true)), 1);
    EXPECT_EQ(cislo.seekExact(cislo.keyFromText("121"), true), -1);
    EXPECT_EQ(cislo.recNoAt(cislo.seekNearest(cislo.keyFromText("12"))), 1);
    // The first key not below "1" is 1090, record 4.
    EXPECT_EQ(cislo.recNoAt(cislo.seekNearest(cislo.keyFromText("1"))), 4);
}

// Digit keys order by their bytes until a key with letters turns the tag to collation keys; the
// order must be the collation order either way, however the keys were built.
TEST_F(DbfTagTest, DigitKeysAndCollationKeysGiveOneOrder)
{
    QList<QVariantMap> rows;
    for (int i = 0; i < 2500; ++i)
        rows.append({{"CISLO", QStringLiteral("%1").arg((i * 7919) % 9000 + 1000)}, {"NR", i % 3 == 0 ? "1" : ""}});
    rows[1234]["NR"] = "A";  // one key with a letter among thousands built in parallel parts
    // Rebuilds the order apart from the tag: each record's key, without padding, becomes a Czech
    // sort key, and sorting those pairs, with the record number breaking ties, must give the tag's
    // order.
    auto check = [](const DbfTag& tag) {
        QList<int> expected = tagOrder(tag);
        std::vector<std::pair<QByteArray, int>> byCollation;
        for (int r : expected) {
            QString text = tag.keyAt(tag.positionOf(r)).text;
            while (text.endsWith(' '))
                text.chop(1);
            byCollation.push_back({DbfCollator::czech().sortKey(text), r});
        }
        std::sort(byCollation.begin(), byCollation.end());
        QList<int> sorted;
        for (const auto& [key, r] : byCollation)
            sorted.append(r);
        return sorted == expected;
    };
    {
        // The scope drops the table so the open below builds the tag again from the file rather
        // than reusing this object.
        auto t = table({c("CISLO", 4), c("NR", 2)}, {{"K", "CISLO+NR", {}, false, false}}, rows);
        EXPECT_TRUE(check(t->tag(u"K")));
    }
    auto t = DbfTable::open(dir.filePath("t.dbf"));  // built anew at open, in parts
    const DbfTag& tag = t->tag(u"K");
    EXPECT_TRUE(check(tag));
    DbfRecord key = t->blankRecord();
    key.setValue("CISLO", rows[1234]["CISLO"]);
    key.setValue("NR", "A");
    // Row index 1234 is record 1235.
    EXPECT_EQ(tag.recNoAt(tag.seekExact(tag.keyFor(key))), 1235);
    t->setDeleted(1235, true);  // only digit keys again; the tag keeps collation keys, same order
    EXPECT_TRUE(check(tag));
    appendRow(t, {{"CISLO", "1000"}, {"NR", "b"}});
    EXPECT_TRUE(check(tag));
    // The appended row is record 2501.
    EXPECT_EQ(tag.recNoAt(tag.seekExact(tag.keyFromText("1000b"))), 2501);
}

TEST_F(DbfTagTest, ASeekWithLettersOnADigitTagFindsItsPlace)
{
    auto t = table({c("CISLO", 4)}, {{"K", "CISLO", {}, false, false}},
                   {{{"CISLO", "1203"}}, {{"CISLO", "1202"}}, {{"CISLO", "0081"}}});
    const DbfTag& tag = t->tag(u"K");
    // 0081 < 1202 < 1203.
    EXPECT_EQ(tagOrder(tag), (QList<int>{3, 2, 1}));
    EXPECT_EQ(tag.seekNearest(tag.keyFromText("12A")), 3);  // letters sort after digits: past 1203
    // The first key starting with 120 is 1202, record 2.
    EXPECT_EQ(tag.recNoAt(tag.seekExact(tag.keyFromText("120"), true)), 2);
    // The seek with letters leaves the tag's order as it was.
    EXPECT_EQ(tagOrder(tag), (QList<int>{3, 2, 1}));
}

TEST_F(DbfTagTest, ARailParagraphIsFoundOnlyWithItsRegimeLetter)
{
    // VERSION is 5 wide, so "2011" is padded and differs from "2011R" in its last character.
    auto t = table({c("VERSION", 5), c("ID", 10)}, {{"ID", "VERSION+ID", {}, false, false}},
                   {{{"VERSION", "2011"}, {"ID", "7.5"}}, {{"VERSION", "2011R"}, {"ID", "7.5"}}});
    const DbfTag& tag = t->tag(u"ID");
    for (const auto& [version, recNo] : {std::pair{"2011", 1}, std::pair{"2011R", 2}}) {
        DbfRecord key = t->blankRecord();
        key.setValue("VERSION", version);
        key.setValue("ID", "7.5");
        EXPECT_EQ(tag.recNoAt(tag.seekExact(tag.keyFor(key))), recNo) << version;
    }
    DbfRecord missing = t->blankRecord();
    missing.setValue("VERSION", "2011N");
    missing.setValue("ID", "7.5");
    // "2011N" matches neither row.
    EXPECT_EQ(tag.seekExact(tag.keyFor(missing)), -1);
}

TEST_F(DbfTagTest, APrefixRangeUpToTheCollationsLastCharacter)
{
    auto t = table({c("CISLO", 4), c("NR", 2)}, {{"K", "CISLO+NR", {}, false, false}},
                   {{{"CISLO", "1202"}, {"NR", "1"}}, {{"CISLO", "1203"}}, {{"CISLO", "1202"}}, {{"CISLO", "1090"}}});
    const DbfTag& tag = t->tag(u"K");
    // What the SQL layer asks for "CISLO = '1202'": from the prefix up to the prefix and U+FFFF.
    const int from = tag.seekNearest(tag.keyFromText("1202"));
    // U+FFFF sorts after any character a key holds, so to is just past every key starting with
    // 1202.
    const int to = tag.seekNearest(tag.keyFromText(QStringLiteral("1202") + QChar(0xFFFF)));
    QList<int> found;
    for (int p = from; p < to; ++p)
        found.append(tag.recNoAt(p));
    // Only the two 1202 rows: blank NR first, then NR "1".
    EXPECT_EQ(found, (QList<int>{3, 1}));
    t->setDeleted(4, true);  // the tag still holds only digit keys and keeps its order
    EXPECT_EQ(tagOrder(tag), (QList<int>{3, 1, 2}));
}
