/*
 * Checks DbfTable against the files it writes: typed values and blank columns survive a reopen,
 * each code page stores its own bytes and refuses characters it lacks, texts are cut and numbers
 * rounded to their columns, and dates and BLOBs keep their values. Edits, deletions and change
 * notices reach every holder of the one object a process keeps per file. Missing tables, memo
 * files and indexes fail with an error kind and a file name, column names are kept byte for byte,
 * and file names resolve in any letter case. readValues must give what value gives.
 */
#include "dbftestutil.h"

#include "platform/dbase/dbfpath.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

using namespace platform;
using namespace dbftest;

namespace {

// Gives each test its own temporary directory, removed with the fixture, so no test sees another's
// files.
class DbfTableTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

}  // namespace

TEST_F(DbfTableTest, TypedValuesRoundTripThroughTheFiles)
{
    {
        // The inner scope drops the table before the reopen, so the reopen reads the files rather
        // than being handed back the same in-memory object.
        auto t = DbfTable::create(path("NL_POL.dbf"), noteItemFields(), {CodePage::Cp852, noteItemTags()});
        DbfRecord r = t->blankRecord();
        r.setValue("ID", "N-2011/7");
        r.setValue("POL", 3);
        r.setValue("CISLO", "1203");
        r.setValue("NAZEV", QStringLiteral("BENZÍN, směs"));
        r.setValue("HMOTNOST", 1234.5);
        r.setValue("ONLYNAME", true);
        r.setValue("TEXT", QStringLiteral("Řádek 1\r\nŘádek 2"));
        // appendRecord returns the new record's number, and numbering starts at 1.
        EXPECT_EQ(t->appendRecord(r), 1);
        appendRow(t, {{"ID", "N-2"}});
    }
    // The lower-case name with an upper-case extension still finds NL_POL.dbf.
    auto t = DbfTable::open(path("nl_pol.DBF"));  // any letter case
    ASSERT_EQ(t->recordCount(), 2);
    EXPECT_EQ(t->value(1, t->fieldIndex(u"id")), QStringLiteral("N-2011/7"));
    // Names are matched after trimming and without regard to case, and numeric columns come back
    // as qlonglong.
    EXPECT_EQ(t->value(1, t->fieldIndex(u" POL ")), QVariant(qlonglong(3)));
    EXPECT_EQ(t->value(1, t->fieldIndex(u"NAZEV")), QStringLiteral("BENZÍN, směs"));
    EXPECT_DOUBLE_EQ(t->value(1, t->fieldIndex(u"HMOTNOST")).toDouble(), 1234.5);
    EXPECT_EQ(t->value(1, t->fieldIndex(u"ONLYNAME")), QVariant(true));
    EXPECT_EQ(t->value(1, t->fieldIndex(u"TEXT")), QStringLiteral("Řádek 1\r\nŘádek 2"));
    // Blank columns: empty text, null numbers and logicals, empty memo.
    EXPECT_EQ(t->value(2, t->fieldIndex(u"NAZEV")), QString());
    // Row 2 set only ID, so its numeric and logical columns read as null, not as 0 or false.
    EXPECT_TRUE(t->value(2, t->fieldIndex(u"POL")).isNull());
    EXPECT_TRUE(t->value(2, t->fieldIndex(u"ONLYNAME")).isNull());
    EXPECT_EQ(t->value(2, t->fieldIndex(u"TEXT")), QString());
    // An unknown column gives -1 rather than throwing.
    EXPECT_EQ(t->fieldIndex(u"MISSING"), -1);
    EXPECT_EQ(t->codePage(), CodePage::Cp852);
    // The tag definitions passed to create were stored in the .mdx and are read back from it.
    EXPECT_EQ(t->tagDefs().size(), 2);
}

TEST_F(DbfTableTest, CodePagesStoreTheirOwnBytesAndRefuseForeignCharacters)
{
    // Each case pairs a code page with a text and the exact bytes that text must become in the
    // .dbf.
    struct Case {
        CodePage page;
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {CodePage::Cp852, QStringLiteral("Žluťoučký"), "\xA6lu\x9Cou\x9Fk\xEC"},
        {CodePage::Windows1250, QStringLiteral("Žluťoučký"), "\x8Elu\x9Dou\xE8k\xFD"},
        {CodePage::Utf8, QStringLiteral("Žluťoučký"), "\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD"},
        // No driver byte names it: the .cpg beside the table does.
        {*codePageByName(u"ISO-8859-2"), QStringLiteral("Žluťoučký"), "\xAElu\xBBou\xE8k\xFD"},
    };
    for (const auto& c : cases) {
        // The page's number goes into the file name, so each case gets its own table and the .cpg
        // check below can find the ISO-8859-2 one.
        const QString file = path(QStringLiteral("cp%1.dbf").arg(int(c.page)));
        {
            // The scope closes the table so its bytes are in the file before the raw read.
            auto t = DbfTable::create(file, {dbfField("NAZEV", DbfFieldType::Character, 20)}, {c.page, {}});
            appendRow(t, {{"NAZEV", c.text}});
        }
        QFile raw(file);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        // The bytes are searched for anywhere in the file, so the check does not rest on the
        // record layout.
        EXPECT_TRUE(raw.readAll().contains(c.bytes)) << codePageName(c.page).toStdString();
        auto t = DbfTable::open(file);
        // The page is taken from the file on open: from the driver byte, or from the .cpg for
        // ISO-8859-2.
        EXPECT_EQ(t->codePage(), c.page);
        EXPECT_EQ(t->value(1, 0), c.text);
    }
    QFile cpg(path(QStringLiteral("cp%1.cpg").arg(int(*codePageByName(u"ISO-8859-2")))));
    ASSERT_TRUE(cpg.open(QIODevice::ReadOnly));
    // The .cpg holds just the page's name, with no line end after it.
    EXPECT_EQ(cpg.readAll(), "ISO-8859-2");

    // A table of the dBase IV US driver (0x1B) reads in its page.
    {
        auto t = DbfTable::create(path("us.dbf"), {dbfField("NAZEV", DbfFieldType::Character, 20)}, {CodePage::Cp437, {}});
        appendRow(t, {{"NAZEV", QStringLiteral("Über")}});
    }
    {
        QFile f(path("us.dbf"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Offset 29 of a dBase header is the language driver byte; overwriting it after create
        // checks that open maps this byte to CP437 by itself.
        f.seek(29);
        f.write("\x1B");
    }
    EXPECT_EQ(DbfTable::open(path("us.dbf"))->value(1, 0), QStringLiteral("Über"));

    // A French letter outside CP852 is refused and nothing is written.
    auto t = DbfTable::open(path(QStringLiteral("cp%1.dbf").arg(int(CodePage::Cp852))));
    // A blank record shows whether the refused setValue left any part of the text behind.
    DbfRecord r = t->blankRecord();
    try {
        r.setValue("NAZEV", QStringLiteral("Œuvre"));
        // Reached only if setValue accepted the character.
        FAIL() << "no error";
    } catch (const DbfError& e) {
        EXPECT_EQ(e.kind(), DbfError::Kind::Encoding);
        // The error names the column and the table's file, so a user can tell where the text was
        // meant to go.
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAZEV")));
        EXPECT_EQ(e.fileName(), t->fileName());
    }
    // The column stays blank, and the count stays 1 because the record was never appended.
    EXPECT_TRUE(r.isBlank(0));
    EXPECT_EQ(t->recordCount(), 1);
}

TEST_F(DbfTableTest, TextsAreCutAtCharacterBoundariesAndNumbersMustFit)
{
    // UTF-8 lets one character take two bytes, so a cut could fall inside a character; N is 5 wide
    // with 2 decimals, so 99.99 is the largest that fits.
    auto t = DbfTable::create(path("cut.dbf"),
                              {dbfField("C", DbfFieldType::Character, 5), dbfField("N", DbfFieldType::Numeric, 5, 2)},
                              {CodePage::Utf8, {}});
    DbfRecord r = t->blankRecord();
    r.setValue("C", QStringLiteral("abcčd"));  // "abcč" is 5 bytes in UTF-8; "d" does not fit
    EXPECT_EQ(r.value("C"), QStringLiteral("abcč"));
    r.setValue("C", QStringLiteral("abččx"));  // the second č would be split
    EXPECT_EQ(r.value("C"), QStringLiteral("abč"));
    // 12.345 is rounded to 2 decimals, giving "12.35", exactly 5 characters.
    r.setValue("N", 12.345);
    EXPECT_DOUBLE_EQ(r.value("N").toDouble(), 12.35);
    // 1234.5 would need 7 characters, "1234.50", so setValue throws.
    EXPECT_THROW(r.setValue("N", 1234.5), DbfError);
    EXPECT_DOUBLE_EQ(r.value("N").toDouble(), 12.35);  // unchanged by the refused value
    // Text that does not parse as a number is refused as well.
    EXPECT_THROW(r.setValue("N", "abc"), DbfError);
}

TEST_F(DbfTableTest, DatesAndBlobsKeepTheirValues)
{
    // 7 shares no factor with 256, so char(i * 7) over 2000 steps takes every byte value, zero and
    // bytes above 127 included.
    QByteArray blob;
    for (int i = 0; i < 2000; ++i)
        blob.append(char(i * 7));
    auto t = DbfTable::create(path("blob.dbf"),
                              {dbfField("D", DbfFieldType::Date), dbfField("B", DbfFieldType::Blob),
                               dbfField("SIZE_B", DbfFieldType::Numeric, 10)});
    // SIZE_B tells sizedBlob how many of the BLOB's bytes count: 1500 of the 2000 here.
    appendRow(t, {{"D", QDate(2011, 3, 5)}, {"B", blob}, {"SIZE_B", 1500}});
    appendRow(t, {{"B", blob.left(10)}, {"SIZE_B", 11}});
    EXPECT_EQ(t->value(1, 0), QVariant(QDate(2011, 3, 5)));
    // Row 2 sets no date, so D reads as null.
    EXPECT_TRUE(t->value(2, 0).isNull());
    EXPECT_EQ(t->value(1, 1).toByteArray(), blob);
    // sizedBlob cuts the BLOB to the length in SIZE_B.
    EXPECT_EQ(t->sizedBlob(1, 1), blob.left(1500));
    try {
        t->sizedBlob(2, 1);  // SIZE_B promises more than the BLOB holds
        FAIL() << "no error";
    } catch (const DbfError& e) {
        // A length past the stored bytes is reported as damage, with the table's file name.
        EXPECT_EQ(e.kind(), DbfError::Kind::Damaged);
        EXPECT_EQ(e.fileName(), t->fileName());
    }
}

TEST_F(DbfTableTest, UpdatesDeletionsAndSharedObjects)
{
    auto t = DbfTable::create(path("NL_POL.dbf"), noteItemFields(), {CodePage::Cp852, noteItemTags()});
    // The path without an extension resolves to the same file, so open returns the object create
    // made.
    auto same = DbfTable::open(path("NL_POL"));  // one object per file in a process
    EXPECT_EQ(same.get(), t.get());
    QList<DbfChange::Kind> seen;
    // Every notice is recorded by its kind for as long as sub holds the subscription.
    DbfSubscription sub = t->subscribe([&](const DbfChange& c) { seen.append(c.kind); });
    appendRow(t, {{"ID", "A"}, {"POL", 1}, {"TEXT", "first"}});
    appendRow(t, {{"ID", "A"}, {"POL", 2}});
    DbfRecord r = t->readRecord(1);
    EXPECT_EQ(r.value("TEXT"), QStringLiteral("first"));
    r.setValue("TEXT", QStringLiteral("second text"));
    r.setValue("POL", 5);
    t->writeRecord(r);
    // Read through the second handle: being one object, it sees the posted text at once.
    EXPECT_EQ(same->value(1, same->fieldIndex(u"TEXT")), QStringLiteral("second text"));
    // The posted record has moved within the ID tag and now follows record 2.
    EXPECT_EQ(tagOrder(t->tag(u"ID")), (QList<int>{2, 1}));
    t->setDeleted(2, true);
    EXPECT_TRUE(t->isDeleted(2));
    EXPECT_EQ(tagOrder(t->tag(u"id")), (QList<int>{1}));  // deleted records leave every tag
    // Each append, the post and the deletion send one notice, in call order.
    EXPECT_EQ(seen, (QList<DbfChange::Kind>{DbfChange::Kind::Appended, DbfChange::Kind::Appended,
                                            DbfChange::Kind::Posted, DbfChange::Kind::Deleted}));
    // Resetting the subscription stops notices: the next append leaves seen at 4.
    sub.reset();
    appendRow(t, {{"ID", "B"}});
    EXPECT_EQ(seen.size(), 4);
    try {
        // NAZEV is a column without a tag, so tag throws instead of returning a reference.
        t->tag(u"NAZEV");
        FAIL() << "no error";
    } catch (const DbfError& e) {
        EXPECT_EQ(e.kind(), DbfError::Kind::IndexNotFound);
        EXPECT_EQ(e.message(), QStringLiteral("Index does not exist."));
    }
}

TEST_F(DbfTableTest, MissingTablesMemoFilesAndIndexesAreNamed)
{
    try {
        // A missing table throws NotFound with the path it looked for.
        DbfTable::open(path("nothing.dbf"));
        FAIL() << "no error";
    } catch (const DbfError& e) {
        EXPECT_EQ(e.kind(), DbfError::Kind::NotFound);
        EXPECT_TRUE(e.fileName().endsWith(QStringLiteral("nothing.dbf")));
    }
    DbfTable::create(path("NL_POL.dbf"), noteItemFields(), {CodePage::Cp852, noteItemTags()});
    // With the .mdx gone, a plain open of a table created with tags fails.
    ASSERT_TRUE(QFile::remove(path("NL_POL.mdx")));
    try {
        DbfTable::open(path("NL_POL.dbf"));
        FAIL() << "no error";
    } catch (const DbfError& e) {
        EXPECT_EQ(e.kind(), DbfError::Kind::IndexNotFound);
        // what() includes the same text as message().
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("Index does not exist.")));
        EXPECT_TRUE(e.fileName().endsWith(QStringLiteral("NL_POL.mdx")));
    }
    {
        // A reader may go on without the tags; a writer may not, the .mdx would miss its rows.
        auto reader = DbfTable::open(path("NL_POL.dbf"), {.readOnly = true, .ignoreIndex = true});
        EXPECT_TRUE(reader->isReadOnly());
        EXPECT_TRUE(reader->tags().empty());
        // A read-only open refuses appends even with its tags set aside.
        EXPECT_THROW(appendRow(reader, {{"ID", "x"}}), DbfError);
        // Without readOnly, ignoreIndex is refused at open itself.
        EXPECT_THROW(DbfTable::open(path("NL_POL.dbf"), {.ignoreIndex = true}), DbfError);
    }
    {
        // The rebuild opens without the index and adds the tags again.
        auto t = DbfTable::open(path("NL_POL.dbf"), {.exclusive = true, .ignoreIndex = true});
        EXPECT_TRUE(t->tags().empty());
        // Adding a tag writes a new .mdx, so the next plain open finds exactly this one.
        t->addTag(noteItemTags()[0]);
    }
    EXPECT_EQ(DbfTable::open(path("NL_POL.dbf"))->tagDefs().size(), 1);
    // The memo file is needed as well: without the .dbt open throws.
    ASSERT_TRUE(QFile::remove(path("NL_POL.dbt")));
    EXPECT_THROW(DbfTable::open(path("NL_POL.dbf")), DbfError);
}

// Other writers store names in lower case or with bytes above ASCII: read as stored, found by
// their upper-case form, and left as they are by writes.
TEST_F(DbfTableTest, ColumnNamesAreReadByteForByte)
{
    const QString file = path("names.dbf");
    DbfTable::create(file, {dbfField("PRICE", DbfFieldType::Numeric, 6), dbfField("KOD", DbfFieldType::Character, 4)}, {});
    QByteArray bytes;
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Field descriptors are 32 bytes each from offset 32, so offsets 32 and 64 hold the first
        // two names.
        f.seek(32);
        f.write("price");
        f.seek(64);
        f.write("k\xA2" "d");  // "kód" in CP852
    }
    {
        auto t = DbfTable::open(file);
        // The name is kept as stored, not upper-cased.
        EXPECT_EQ(t->field(0).name, QStringLiteral("price"));
        EXPECT_EQ(t->field(1).name.toLatin1(), QByteArray("k\xA2" "d"));
        EXPECT_EQ(t->fieldIndex(u"PRICE"), 0);
        EXPECT_EQ(t->fieldIndex(QString::fromLatin1("k\xA2" "d")), 1);
        // A write through the lower-case name lands in the same column.
        appendRow(t, {{"price", 5}});
        EXPECT_EQ(t->value(1, 0).toInt(), 5);
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The header read after the write shows the names were not rewritten, and the byte after each
    // is still 0.
    const QByteArray header = f.read(96);
    EXPECT_EQ(header.mid(32, 6), QByteArray("price\0", 6));
    EXPECT_EQ(header.mid(64, 4), QByteArray("k\xA2" "d\0", 4));
}

TEST_F(DbfTableTest, ResolvesFileNamesInAnyLetterCase)
{
    // An empty file is enough, since only its name is resolved.
    QFile f(path("Obaly.DBF"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(DbfTable::resolvePath(path("obaly.dbf")), path("Obaly.DBF"));
    // A name without an extension is matched to the .DBF file in any case.
    EXPECT_EQ(DbfTable::resolvePath(path("OBALY")), path("Obaly.DBF"));
    // siblingFile swaps the extension and keeps the stem's stored case.
    EXPECT_EQ(siblingFile(path("Obaly.DBF"), ".mdx"), path("Obaly.mdx"));
}

TEST_F(DbfTableTest, RowReadsMatchValueReadsWhileReusingTheirBuffers)
{
    // Both a one-byte page and UTF-8, since they decode differently.
    for (CodePage page : {CodePage::Cp852, CodePage::Utf8}) {
        auto t = DbfTable::create(path(QStringLiteral("rows%1.dbf").arg(int(page))),
                                  {dbfField("C", DbfFieldType::Character, 12), dbfField("N", DbfFieldType::Numeric, 7, 2),
                                   dbfField("L", DbfFieldType::Logical), dbfField("D", DbfFieldType::Date),
                                   dbfField("M", DbfFieldType::Memo), dbfField("B", DbfFieldType::Blob)},
                                  {page, {}});
        appendRow(t, {{"C", QStringLiteral("dlouhý text")}, {"N", -12.5}, {"L", true}, {"D", QDate(2009, 1, 31)},
                      {"M", QStringLiteral("čtyři")}, {"B", QByteArray("\x01\x02", 2)}});
        // An empty row leaves every column blank, so nulls and empty values are compared too.
        appendRow(t, {});
        appendRow(t, {{"C", "ab"}, {"M", "plain"}, {"B", QByteArray(700, 'z')}});
        // row lives outside both loops, so readValues refills the same list each call, and the
        // second pass starts from a list already full.
        QVariantList row;
        for (int pass = 0; pass < 2; ++pass) {
            for (int r = 1; r <= t->recordCount(); ++r) {
                t->readValues(r, row);
                // readValues sizes row to the field count, whatever it held before.
                ASSERT_EQ(row.size(), t->fieldCount());
                for (int f = 0; f < t->fieldCount(); ++f)
                    EXPECT_EQ(row[f], t->value(r, f)) << "record " << r << " column " << f;
            }
        }
    }
}
