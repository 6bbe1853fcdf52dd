/*
 * Checks how consignment notes are written into Word templates, both by filling a document's first
 * table directly and through the full export that picks a template, saves a file and opens it.
 * Each test builds a WordFixture, whose MemoryNoteSource already holds the fixture note, and may
 * replace its items or addresses before filling. Direct fills go through filled(), and the
 * resulting table is probed by row and column. Export tests read the saved .docx back with
 * testutil::readDocx and check its form fields, its reported errors, the files left in the output
 * folder and the messages the fixture records.
 */
#include "consignment/noteword.h"

#include "tests/consignment/notefixture.h"
#include "tests/support/docxread.h"
#include "tests/support/testutil.h"
#include "tests/support/wordfixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace consignment;
using namespace notetest;

namespace {

// Note number used by every test; the export turns its slash into a dash in file names, as the
// expected names below show.
const QString kNote = QStringLiteral("2026/001");

// Adds a note source to the shared Word fixture; the language is passed on to the base fixture,
// with CZ when none is given.
struct WordFixture : testutil::WordFixture {
    MemoryNoteSource source;
    explicit WordFixture(const QString& language = QStringLiteral("CZ")) : testutil::WordFixture(language)
    {
        // Loads the fixture note into the source, so tests that keep its items can fill a form
        // with no further setup.
        addFixtureNote(source);
    }
};

// Builds an item that also carries an entry: TEXT is the line the forms show with the item, and
// TEXT_NAD goes with it. Tests choose only the position, number, name and these two fields.
Row entryItem(int pol, const QString& un, const QString& name, const QString& text, const QString& code)
{
    Row r = item(kNote, pol, un, name, QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("II"));
    r[QStringLiteral("TEXT")] = text;
    r[QStringLiteral("TEXT_NAD")] = code;
    return r;
}

platform::WordTable filled(platform::WordDocument& doc, MemoryNoteSource& source, bool cmr)
{
    // FillNoteDocument works on the note the source has found, so the lookup comes first. Filling
    // is always in CZ whatever the fixture's language, and the returned table is the document's
    // table 1, whose rows the tests check by number.
    source.FindNote(kNote);
    FillNoteDocument(doc, source, kNote, cmr, QStringLiteral("CZ"));
    return doc.Table(1);
}

}  // namespace

TEST(NoteWordTest, CmrItemsTakeTwoRowsAndAnEntryRowOneMore)
{
    WordFixture f;
    // A plain item, one with an entry, and one whose values include {--none--} and a tunnel code,
    // which the form shows as ----- and in column 6.
    f.source.allItems = {item(kNote, 1, "1203", "BENZÍN MOTOROVÝ", "3", "3", "II"),
                         entryItem(2, "1005", "AMONIAK", "ODPAD", "5"),
                         item(kNote, 3, "0081", "TRHAVINA TYPU A", "1", "1+{--none--}", "", "1.1D", "(B1000C)")};
    platform::WordDocument doc(f.settings.templateDir + QStringLiteral("/cmrCZ2012.dotx"));
    platform::WordTable t = filled(doc, f.source, true);
    // In the CMR template the items start at row 26.
    EXPECT_EQ(t.CellText(26, 2), QStringLiteral("UN 1203"));
    EXPECT_EQ(t.CellText(26, 3), QStringLiteral("BENZÍN MOTOROVÝ"));
    EXPECT_EQ(t.CellText(26, 6), QStringLiteral("(D/E)"));
    EXPECT_EQ(t.CellText(26, 9), QStringLiteral("1.2"));
    EXPECT_EQ(t.CellText(28, 2), QStringLiteral("ODPAD"));  // the entry over columns 2 to 5
    // Merging columns 2 to 5 for the entry leaves six cells in that row.
    EXPECT_EQ(t.CellCount(28), 6);
    EXPECT_EQ(t.CellText(29, 2), QStringLiteral("UN 1005"));
    EXPECT_EQ(t.CellText(30, 2), QStringLiteral("UN 0081"));
    EXPECT_EQ(t.CellText(30, 4), QStringLiteral("-----"));
    EXPECT_EQ(t.CellText(30, 6), QStringLiteral("(B1000C)"));
    // Saving and reading the file back checks that the changed table survives a round trip with no
    // errors from the reader.
    QTemporaryDir dir;
    const QJsonObject read = testutil::readDocx(doc.SaveAsNew(dir.path(), QStringLiteral("cmr")));
    EXPECT_EQ(read[QStringLiteral("errors")].toArray(), QJsonArray());
    EXPECT_EQ(testutil::docxCell(read, 1, 30, 3), QStringLiteral("TRHAVINA TYPU A"));
}

TEST(NoteWordTest, CmrFormGrowsForManyItems)
{
    WordFixture f;
    // The UN number is a 1 followed by the position padded to three digits, giving 1001 to 1015.
    f.source.allItems.clear();
    for (int i = 1; i <= 15; ++i)
        f.source.allItems.push_back(item(kNote, i, QStringLiteral("1%1").arg(i, 3, 10, QLatin1Char('0')), "X", "3", "3", "II"));
    platform::WordDocument doc(f.settings.templateDir + QStringLiteral("/cmrCZ2012.dotx"));
    platform::WordTable t = filled(doc, f.source, true);
    // The expected count is 25 plus two rows for each of the 15 items, and the last item starts at
    // row 26 + 2 × 14 = 54.
    EXPECT_EQ(t.RowCount(), 25 + 30);
    EXPECT_EQ(t.CellText(54, 2), QStringLiteral("UN 1015"));
}

TEST(NoteWordTest, NationalItemsAfterTheFirstGetARowPairInserted)
{
    WordFixture f;
    // The fixture note's own three items are used here.
    platform::WordDocument doc(f.settings.templateDir + QStringLiteral("/nlCZ.dotx"));
    platform::WordTable t = filled(doc, f.source, false);
    // Three items fill rows 35 to 40, two rows each; the count must be exact before the loop
    // probes rows.
    ASSERT_EQ(t.RowCount(), 40);
    const std::tuple<int, QString> starts[] = {{35, "UN 1203"}, {37, "UN 1005"}, {39, "UN 0081"}};
    for (const auto& [row, un] : starts) {
        EXPECT_EQ(t.CellText(row, 2), un);
        EXPECT_EQ(t.CellText(row, 8), QStringLiteral("sud"));
        EXPECT_EQ(t.CellText(row + 1, 8), QStringLiteral("4"));  // packages, in the split cell
        EXPECT_EQ(t.CellText(row, 10), QStringLiteral("800"));
    }
    EXPECT_EQ(t.CellText(37, 1), QStringLiteral("2"));
    EXPECT_EQ(t.CellText(37, 4), QStringLiteral("2.3(8)"));
    EXPECT_EQ(t.CellText(39, 6), QStringLiteral("1.1D"));
}

TEST(NoteWordTest, NationalEntryRowsEntryOnlyAndNameOnlyItems)
{
    WordFixture f;
    // ONLYNAME set to T marks an item printed with its name alone.
    Row nameOnly = item(kNote, 3, "1090", "ACETON", "3", "3", "II");
    nameOnly[QStringLiteral("ONLYNAME")] = QStringLiteral("T");
    f.source.allItems = {entryItem(1, "1203", "BENZÍN", "ODPAD", "5"), entryItem(2, "1993", "LÁTKA", "VZOREK", "12"),
                         nameOnly};
    platform::WordDocument doc(f.settings.templateDir + QStringLiteral("/nlCZ.dotx"));
    platform::WordTable t = filled(doc, f.source, false);
    // Item 1: the entry over columns 2 to 4 of row 35, the item in row 36, the rest shifted by 2.
    EXPECT_EQ(t.CellCount(35), 9);
    EXPECT_EQ(t.CellText(35, 2), QStringLiteral("ODPAD"));
    EXPECT_EQ(t.CellText(36, 2), QStringLiteral("UN 1203"));
    EXPECT_EQ(t.CellText(36, 3), QStringLiteral("BENZÍN"));
    EXPECT_EQ(t.CellText(35, 3), QStringLiteral("II"));
    EXPECT_EQ(t.CellText(35, 9), QStringLiteral("1.2"));
    // Item 2, entry only: its name is the entry; number and labels stay, the rest is empty.
    EXPECT_EQ(t.CellCount(37), 11);
    EXPECT_EQ(t.CellText(37, 3), QStringLiteral("VZOREK"));
    EXPECT_EQ(t.CellText(37, 1), QStringLiteral("2"));
    EXPECT_EQ(t.CellText(37, 4), QStringLiteral("3"));
    for (int column : {2, 5, 7, 8, 9, 10, 11})
        EXPECT_EQ(t.CellText(37, column), QString()) << column;
    // Item 3, name only.
    EXPECT_EQ(t.CellText(39, 3), QStringLiteral("ACETON"));
    // A name-only item leaves number, UN number and the other listed columns blank; columns 6, 7
    // and 9 are not checked.
    for (int column : {1, 2, 4, 5, 8, 10})
        EXPECT_EQ(t.CellText(39, column), QString()) << column;
    // The merged and unmerged rows must still give a document the reader accepts.
    QTemporaryDir dir;
    EXPECT_EQ(testutil::readDocx(doc.SaveAsNew(dir.path(), QStringLiteral("nl")))[QStringLiteral("errors")].toArray(),
              QJsonArray());
}

TEST(NoteWordTest, EnvironmentalRemarkOnceAndNeverFor3077Or3082)
{
    const struct {
        QStringList uns;
        int remarks;
    } cases[] = {{{"1203", "1203", "1005"}, 1}, {{"3082"}, 0}, {{"1005"}, 0}};
    for (const auto& c : cases) {
        WordFixture f;
        f.source.allItems.clear();
        for (const QString& un : c.uns)
            f.source.allItems.push_back(item(kNote, int(f.source.allItems.size()) + 1, un, "X", "3", "3", "II"));
        for (bool cmr : {false, true}) {
            platform::WordDocument doc(f.settings.templateDir + (cmr ? QStringLiteral("/cmrCZ2012.dotx") : QStringLiteral("/nlCZ.dotx")));
            filled(doc, f.source, cmr);
            const QString remarks = doc.FormFieldResult(QStringLiteral("poznamky"));
            EXPECT_EQ(remarks.count(QStringLiteral("Látka ohrožující životní prostředí")), c.remarks) << remarks.toStdString();
            // The German remark appears only on the CMR form, and only when the Czech one does.
            EXPECT_EQ(remarks.contains(QStringLiteral("Umweltgefährdender Stoff")), cmr && c.remarks) << remarks.toStdString();
            // The note's own remarks always come last, after any environmental text.
            EXPECT_TRUE(remarks.endsWith(QStringLiteral("Křehké, převážet opatrně")));
        }
    }
}

TEST(NoteWordTest, EveryLanguageGetsPartiesAndVehiclesAndASavedOpenedFile)
{
    // A fresh fixture for each language and form kind keeps files and messages of one run apart
    // from the next.
    for (const char* language : {"CZ", "EN", "DE", "FR", "SK", "PL"}) {
        for (bool cmr : {false, true}) {
            WordFixture f(QString::fromLatin1(language));
            // With the data flag set the note is filled in; the returned path is the saved file,
            // which the fixture records as opened.
            const QString file = ExportNoteToWord(f.source, kNote, cmr, true, f.settings);
            EXPECT_EQ(QFileInfo(file).fileName(),
                      cmr ? QStringLiteral("cmr_2026-001_2026-12-14.docx") : QStringLiteral("nl_2026-001_2026-12-14.docx"));
            EXPECT_EQ(f.opened, QStringList{file});
            EXPECT_EQ(f.messages, QStringList());
            const QJsonObject read = testutil::readDocx(file);
            const QJsonObject fields = read[QStringLiteral("fields")].toObject();
            EXPECT_EQ(fields[QStringLiteral("cislo_nl")].toString(), kNote);
            EXPECT_EQ(fields[QStringLiteral("od_nazev")].toString(), QStringLiteral("Chemické závody Žďár s.r.o."));
            EXPECT_EQ(fields[QStringLiteral("od_misto")].toString(), QStringLiteral("Žďár nad Sázavou, 591 01"));
            EXPECT_EQ(fields[QStringLiteral("vy_ulice")].toString(), QStringLiteral("Labská 44"));
            EXPECT_EQ(fields[QStringLiteral("do_spz_na")].toString(), QStringLiteral("5Z 0001"));
            EXPECT_EQ(fields[QStringLiteral("do_hm_pr")].toString(), QStringLiteral("10"));
            EXPECT_EQ(fields[QStringLiteral("pppn")].toString(), QStringLiteral("ve voze"));
            // Carrier 2's address is not in the book: its fields stay as the template has them.
            EXPECT_EQ(fields[QStringLiteral("do2_nazev")].toString(), QString(5, QChar(0x2002)));
            EXPECT_EQ(read[QStringLiteral("errors")].toArray(), QJsonArray()) << language;
        }
    }
}

TEST(NoteWordTest, BlankFormsMissingNotesAndTemplatesOfOtherLanguages)
{
    WordFixture f(QStringLiteral("FR"));
    // With data a missing note makes nothing; without, the blank form is saved under the date.
    EXPECT_EQ(ExportNoteToWord(f.source, QStringLiteral("9999"), false, true, f.settings), QString());
    EXPECT_TRUE(f.files().isEmpty());
    const QString blank = ExportNoteToWord(f.source, QStringLiteral("9999"), true, false, f.settings);
    EXPECT_EQ(QFileInfo(blank).fileName(), QStringLiteral("cmr_2026-12-14.docx"));
    // A blank form keeps the sender name as the template's placeholder of five U+2002 characters.
    EXPECT_EQ(testutil::readDocx(blank)[QStringLiteral("fields")][QStringLiteral("od_nazev")].toString(),
              QString(5, QChar(0x2002)));

    // Only the English template: it is used, and the user is told.
    QTemporaryDir templates;
    QFile::copy(f.settings.templateDir + QStringLiteral("/nlEN.dotx"), templates.filePath(QStringLiteral("nlEN.dotx")));
    // Pointing the settings at a folder holding only nlEN.dotx leaves no French template to use.
    f.settings.templateDir = templates.path();
    const QString english = ExportNoteToWord(f.source, kNote, false, true, f.settings);
    EXPECT_FALSE(english.isEmpty());
    EXPECT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages.value(0).startsWith(QStringLiteral("STemplateEnglish"))) << f.messages.value(0).toStdString();
    // No template at all: a message and no file.
    f.messages.clear();
    // The new folder has no CMR template in any language, so this export fails.
    EXPECT_EQ(ExportNoteToWord(f.source, kNote, true, true, f.settings), QString());
    EXPECT_TRUE(f.messages.value(0).startsWith(QStringLiteral("STemplateMissing")));
    // Only the blank form and the English national note exist; the failed export added nothing.
    EXPECT_EQ(f.files().size(), 2);
}

TEST(NoteWordTest, RefusedValuesAndUnwritableFoldersLeaveNoFileAndSayWhy)
{
    WordFixture f;
    // A second export of the same note keeps the first file.
    const QString first = ExportNoteToWord(f.source, kNote, false, true, f.settings);
    const QString second = ExportNoteToWord(f.source, kNote, false, true, f.settings);
    // The second file takes a (2) suffix instead of overwriting the first.
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("nl_2026-001_2026-12-14 (2).docx"));
    EXPECT_TRUE(QFileInfo::exists(first));

    // A sender name of 101 characters is one over the field's limit of 100.
    f.source.addresses.rows[0][QStringLiteral("NAZEV")] = QString(101, QLatin1Char('A'));
    EXPECT_EQ(ExportNoteToWord(f.source, kNote, false, true, f.settings), QString());
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_EQ(f.messages[0], QStringLiteral("SValueTooLong od_nazev 100"));
    // The refused export adds no file to the two already there.
    EXPECT_EQ(f.files().size(), 2);

    f.messages.clear();
    // A folder under /proc cannot be created, so saving the blank form there fails.
    f.settings.outputDir = QStringLiteral("/proc/velmar-no-such-folder");
    EXPECT_EQ(ExportNoteToWord(f.source, QStringLiteral("9999"), false, false, f.settings), QString());
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("SWordFailed"))) << f.messages[0].toStdString();
}
