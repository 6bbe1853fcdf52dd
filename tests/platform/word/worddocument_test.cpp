/*
 * Tests filling Word templates built with the program: text form fields, check boxes, table row
 * and cell editing, and saving. Each test loads a .dotx template into a WordDocument, changes it,
 * and saves a .docx. It then reads the result back with testutil::readDocx into JSON, or checks
 * the files left in the folder. Failures are reported as WordError, or as WordValueTooLong for
 * overlong field values. Saving must pick a free name, never overwrite, and leave no files when it
 * fails.
 */
#include "platform/word/worddocument.h"

#include "tests/support/docxread.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::WordDocument;
using platform::WordError;

namespace {

// The templates the build makes serve as fixtures: form fields, check boxes, split and merged rows.
QString templateFile(const QString& name)
{
    // Templates are looked up under doc/ in the build output folder.
    return testutil::binPath(QStringLiteral("doc/") + name);
}

QJsonObject savedAndRead(const WordDocument& doc, const QTemporaryDir& dir)
{
    // SaveAsNew returns the path it wrote, which readDocx turns into JSON with fields, table cells
    // and errors. An empty object means the reader could not open the file.
    return testutil::readDocx(doc.SaveAsNew(dir.path(), QStringLiteral("filled")));
}

void writeFile(const QString& name, const QByteArray& bytes)
{
    // ASSERT_TRUE here only leaves this helper, so a failed open ends this helper without writing
    // anything.
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

TEST(WordDocumentTest, TextFieldsTakeAnyCharactersAndRefuseWhatDoesNotFit)
{
    WordDocument doc(templateFile(QStringLiteral("nlEN.dotx")));
    // The value holds every character that XML must escape, plus a CDATA end marker, and must come
    // back unchanged.
    const QString special = QStringLiteral("<Chemie & Söhne \"A\" 'B'> ]]>");
    EXPECT_TRUE(doc.HasBookmark(QStringLiteral("od_nazev")));
    EXPECT_TRUE(doc.SetFormField(QStringLiteral("od_nazev"), special));
    // As the check after saving shows, CR LF reads back as a single line break, the tab stays, and
    // the control character \x01 is dropped.
    EXPECT_TRUE(doc.SetFormField(QStringLiteral("poznamky"), QStringLiteral("first\r\nsecond\tend\x01")));
    EXPECT_FALSE(doc.SetFormField(QStringLiteral("no_such_field"), QStringLiteral("x")));
    EXPECT_FALSE(doc.HasBookmark(QStringLiteral("no_such_field")));
    // od_tel holds 20 characters; the field keeps what it had.
    try {
        doc.SetFormField(QStringLiteral("od_tel"), QString(21, QLatin1Char('1')));
        FAIL() << "an overlong value was taken";
    } catch (const platform::WordValueTooLong& e) {
        EXPECT_EQ(e.field, QStringLiteral("od_tel"));
        EXPECT_EQ(e.maxLength, 20);
    }
    // Looking the field up again returns exactly the special value that was set.
    EXPECT_EQ(doc.FormFieldResult(QStringLiteral("od_nazev")), special);

    QTemporaryDir dir;
    const QJsonObject read = savedAndRead(doc, dir);
    ASSERT_FALSE(read.isEmpty()) << "python-docx could not open the document";
    const QJsonObject fields = read[QStringLiteral("fields")].toObject();
    EXPECT_EQ(fields[QStringLiteral("od_nazev")].toString(), special);
    EXPECT_EQ(fields[QStringLiteral("poznamky")].toString(), QStringLiteral("first\nsecond\tend"));
    // The rejected value never reached od_tel, which still holds the template's five en spaces
    // (U+2002).
    EXPECT_EQ(fields[QStringLiteral("od_tel")].toString(), QString(5, QChar(0x2002)));
}

TEST(WordDocumentTest, CheckBoxesAreSetEitherWay)
{
    WordDocument doc(templateFile(QStringLiteral("zonEN.dotx")));
    // Setting a box to true and then false again on the same field shows that each call sets the
    // state and does not toggle it.
    EXPECT_TRUE(doc.SetCheckBox(QStringLiteral("rail"), true));
    EXPECT_TRUE(doc.SetCheckBox(QStringLiteral("road"), false));
    EXPECT_TRUE(doc.SetCheckBox(QStringLiteral("road"), true));
    EXPECT_TRUE(doc.SetCheckBox(QStringLiteral("road"), false));
    // "name" is a text field, so SetCheckBox returns false and leaves it as it was.
    EXPECT_FALSE(doc.SetCheckBox(QStringLiteral("name"), true));  // a text field
    EXPECT_FALSE(doc.SetCheckBox(QStringLiteral("missing"), true));
    EXPECT_EQ(doc.CheckBoxValue(QStringLiteral("rail")), true);
    EXPECT_EQ(doc.CheckBoxValue(QStringLiteral("road")), false);
    EXPECT_EQ(doc.CheckBoxValue(QStringLiteral("missing")), std::nullopt);
    QTemporaryDir dir;
    const QJsonObject fields = savedAndRead(doc, dir)[QStringLiteral("fields")].toObject();
    EXPECT_TRUE(fields[QStringLiteral("rail")].toBool());
    EXPECT_FALSE(fields[QStringLiteral("road")].toBool());
    // topo1 was never set and reads as unchecked.
    EXPECT_FALSE(fields[QStringLiteral("topo1")].toBool());
}

TEST(WordDocumentTest, SplitsMergesAndInsertedRowsKeepTheGrid)
{
    // Rows 35 and 36 of the national note are one goods row whose column 8 is split in two.
    WordDocument doc(templateFile(QStringLiteral("nlEN.dotx")));
    // Rows and cells are counted from 1, as row 36 being the last of 36 rows shows.
    platform::WordTable t = doc.Table(1);
    ASSERT_EQ(t.RowCount(), 36);
    t.InsertText(35, 1, QStringLiteral("1"));
    t.InsertRowBelow(35, 1, 35);  // below both rows the first cell spans
    ASSERT_EQ(t.RowCount(), 37);
    // The inserted row 37 has 11 cells and starts empty.
    EXPECT_EQ(t.CellCount(37), 11);
    EXPECT_EQ(t.CellText(37, 1), QString());
    t.SplitIntoRows(37, 8);       // a cell of one row: the row gets a partner row
    ASSERT_EQ(t.RowCount(), 38);
    for (int column : {2, 3, 4})  // cells spanning rows 35 and 36 come apart; no row is added
        t.SplitIntoRows(35, column);
    ASSERT_EQ(t.RowCount(), 38);
    t.Merge(35, 2, 35, 4);
    // Merging cells 2 to 4 turns three cells into one, so 11 cells become 9.
    EXPECT_EQ(t.CellCount(35), 9);
    // A vertical merge joins cell 3 of rows 37 and 38.
    t.Merge(37, 3, 38, 3);
    t.SetFontSize(37, 3, 7);
    t.InsertText(37, 3, QStringLiteral("NAME <&>"));
    t.SetBold(35, 2, false);
    t.SetAlignment(35, 2, platform::WordTable::TAlignment::Left);
    t.SetBottomBorderNone(35, 2);
    t.SetRowHeight(37, 0.5);
    // EnsureRows adds rows until there are 40, 2 more than the 38 present.
    t.EnsureRows(40);
    EXPECT_EQ(t.RowCount(), 40);
    EXPECT_THROW(t.InsertText(41, 1, QStringLiteral("x")), WordError);
    // Row 35 now has only 9 cells, so cell 10 is out of range.
    EXPECT_THROW(t.InsertText(35, 10, QStringLiteral("x")), WordError);
    EXPECT_THROW(doc.Table(9), WordError);

    QTemporaryDir dir;
    const QJsonObject read = savedAndRead(doc, dir);
    // Every edit must leave a table the reader opens without errors.
    EXPECT_EQ(read[QStringLiteral("errors")].toArray(), QJsonArray());
    EXPECT_EQ(testutil::docxCell(read, 1, 37, 3), QStringLiteral("NAME <&>"));
    EXPECT_EQ(testutil::docxCell(read, 1, 35, 1), QStringLiteral("1"));
}

TEST(WordDocumentTest, SavedFilesNeverReplaceAnother)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("note.docx")), "the user's own file");
    QFile user(dir.filePath(QStringLiteral("note.docx")));
    WordDocument doc(templateFile(QStringLiteral("cmrEN2012.dotx")));
    // Two saves of the same filled document must give identical bytes.
    EXPECT_EQ(doc.Save(), doc.Save());  // the same fill gives the same bytes
    // The name "note" is taken by the user's file, so the first free name "note (2)" is used, then
    // "note (3)".
    EXPECT_EQ(doc.SaveAsNew(dir.path(), QStringLiteral("note")), dir.filePath(QStringLiteral("note (2).docx")));
    EXPECT_EQ(doc.SaveAsNew(dir.path(), QStringLiteral("note")), dir.filePath(QStringLiteral("note (3).docx")));
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    EXPECT_EQ(user.readAll(), QByteArray("the user's own file"));
    // Counting hidden files too shows that no temporary file was left next to the three documents.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST(WordDocumentTest, AFolderThatCannotTakeTheFileGetsNothing)
{
    WordDocument doc(templateFile(QStringLiteral("cmrEN2012.dotx")));
    QTemporaryDir locked;
    // The folder becomes readable and listable by its owner, but not writable.
    QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner);
    // A user who can still write to the folder, such as root, cannot test the refusal, so the test
    // skips.
    if (QFileInfo(locked.path()).isWritable())
        GTEST_SKIP() << "running as a user who may write anywhere";
    EXPECT_THROW(doc.SaveAsNew(locked.path(), QStringLiteral("note")), WordError);
    // The failed save must leave no file at all, hidden or partly written.
    EXPECT_TRUE(QDir(locked.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(WordDocumentTest, MissingOrDamagedPackagesAreRefused)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("text.docx")), "not a package");
    // A missing file and a plain text file are both refused when the document is built.
    for (const QString& file : {dir.filePath(QStringLiteral("missing.docx")), dir.filePath(QStringLiteral("text.docx"))})
        EXPECT_THROW(WordDocument{file}, WordError) << file.toStdString();
}
