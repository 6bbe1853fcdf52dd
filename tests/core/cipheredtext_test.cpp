/*
 * Tests reading ciphered regulation text from a DBF table through ReadRegulationText and
 * ReadCipheredBlob. SetUp writes ODKAZY.DBF: each row holds VERSION and ID, a BLOB ciphered with a
 * manager keyed by the default passphrase, and a SIZE_CZ length. It then reopens the file through
 * TTable and sets the run state the reader uses. ProgramDir fills the images placeholder, and the
 * regulation version and set indexes pick the row, with "2011" for set 0 and "2011R" for set 1.
 * Two damaged rows test how the size companion field cuts extra bytes and rejects a BLOB that is
 * too short.
 */
#include "core/cipher.h"
#include "core/cipheredtext.h"
#include "core/config.h"
#include "core/datapassphrase.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/db/ttable.h"
#include "platform/dbase/dbftable.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace core;
using platform::DbfFieldType;

namespace {

const QString kRoad = QStringLiteral(
    "<html><head></head><body>\n<img src=\"{images_dir}images/z3.gif\">"
    "<!--7.5.2.1/1START-->Řádek silnice<!--7.5.2.1/1END--></body></html>");
const QString kRail = QStringLiteral("<html><body>\n<!--7.5.2.1/1START-->Vůz<!--7.5.2.1/1END--></body></html>");

// ODKAZY.DBF with the 7.5 text of road and rail 2011, and two damaged rows.
class Odkazy : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager.InitKey(DefaultDataPassPhrase());
        platform::DbfCreateOptions options;
        options.codePage = platform::CodePage::Utf8;
        // The VERSION+ID tag serves the Locate calls on those fields.
        options.tags = {platform::DbfTagDef{QStringLiteral("ID"), QStringLiteral("VERSION+ID"), {}, false, false}};
        auto dbf = platform::DbfTable::create(
            dir.filePath(QStringLiteral("ODKAZY.DBF")),
            {platform::dbfField(QStringLiteral("VERSION"), DbfFieldType::Character, 5),
             platform::dbfField(QStringLiteral("ID"), DbfFieldType::Character, 20),
             platform::dbfField(QStringLiteral("CZ"), DbfFieldType::Blob),
             platform::dbfField(QStringLiteral("SIZE_CZ"), DbfFieldType::Numeric, 10)},
            options);
        // The plain bytes are ciphered, and any tail is appended unciphered behind them, imitating
        // bytes stored after the real text.
        auto add = [&](const QString& version, const QString& id, const QByteArray& plain, qint64 size,
                       const QByteArray& tail = {}) {
            platform::DbfRecord r = dbf->blankRecord();
            r.setValue(QStringLiteral("VERSION"), version);
            r.setValue(QStringLiteral("ID"), id);
            r.setValue(QStringLiteral("CZ"), manager.CodeBytes(plain) + tail);
            r.setValue(QStringLiteral("SIZE_CZ"), size);
            dbf->appendRecord(r);
        };
        add(QStringLiteral("2011"), QStringLiteral("7.5"), kRoad.toUtf8(), kRoad.toUtf8().size());
        add(QStringLiteral("2011R"), QStringLiteral("7.5"), kRail.toUtf8(), kRail.toUtf8().size());
        // "Konec." is 6 bytes, so SIZE_CZ 6 covers exactly the ciphered part, and the tail must be
        // cut off.
        add(QStringLiteral("2011"), QStringLiteral("cut"), "Konec.", 6, "\x01\x02 garbage beyond the size");
        // "Krátký" is 8 UTF-8 bytes (á and ý take two each), far fewer than the 200 that SIZE_CZ
        // claims.
        add(QStringLiteral("2011"), QStringLiteral("short"), "Krátký", 200);
        dbf->flush();
        // The writer is released before the same file is opened through TTable.
        dbf.reset();

        table.SetDatabaseName(dir.path());
        table.SetTableName(QStringLiteral("ODKAZY.DBF"));
        table.Open();
        core::Run().ProgramDir = QStringLiteral("/opt/velmar/");
        // Index 4 is the 2011 version, as the configuration labels show, and set index 0 has no
        // letter, so rows with VERSION "2011" are read.
        core::Run().RegVersionIndex = 4;
        core::Run().RegulationSetIndex = 0;
    }

    // Defaults read the whole text of an ID. Callers set bodyOnly, heading and paragraph to pick a
    // block and its wrapping.
    QString read(const QString& id, const QString& block, bool bodyOnly = false, bool heading = false,
                 bool paragraph = true)
    {
        return ReadRegulationText(table, QStringLiteral("CZ"), id, block, manager, bodyOnly, heading, paragraph);
    }

    QTemporaryDir dir;
    TCipherManager manager;
    platform::TTable table;
};

}  // namespace

TEST_F(Odkazy, RegimeSelectsTheText)
{
    const QString images = QStringLiteral("/opt/velmar/images/z3.gif");
    // The placeholder becomes ProgramDir plus "images/", giving /opt/velmar/images/z3.gif.
    EXPECT_TRUE(read(QStringLiteral("7.5"), {}).contains(images));
    // Body-only reading of one block with paragraph on wraps the block's content in a single <p>.
    EXPECT_EQ(read(QStringLiteral("7.5"), QStringLiteral("7.5.2.1/1"), true, false, true),
              QStringLiteral("<p>Řádek silnice</p>"));
    // Set 1 appends "R", so the "2011R" row is read. Set 2 looks for "2011N", which no row has, so
    // the result is empty.
    core::Run().RegulationSetIndex = 1;
    EXPECT_EQ(read(QStringLiteral("7.5"), QStringLiteral("7.5.2.1/1"), true, false, true), QStringLiteral("<p>Vůz</p>"));
    core::Run().RegulationSetIndex = 2;  // no inland-waterway text in the table
    EXPECT_EQ(read(QStringLiteral("7.5"), {}), QString());
}

TEST_F(Odkazy, MissingParagraphOrBlock)
{
    EXPECT_EQ(read(QStringLiteral("9.9"), QStringLiteral("7.5.2.1/1")), QString());
    // A missing block read body-only gives an empty result. With a heading and a full document,
    // the block name still appears in bold inside the body.
    EXPECT_EQ(read(QStringLiteral("7.5"), QStringLiteral("7.5.2.1/D"), true, false, false), QString());
    EXPECT_EQ(read(QStringLiteral("7.5"), QStringLiteral("7.5.2.1/D"), false, true, false),
              QStringLiteral("<html><head></head><body>\n<strong>7.5.2.1/D</strong><br></body></html>"));
}

TEST_F(Odkazy, SizeCompanionCutsAndGuards)
{
    EXPECT_EQ(read(QStringLiteral("cut"), {}), QStringLiteral("Konec."));
    // ReadCipheredBlob reads the row the table is positioned on, so Locate must succeed first.
    ASSERT_TRUE(table.Locate(QStringLiteral("ID"), {QStringLiteral("cut")}));
    EXPECT_EQ(ReadCipheredBlob(table, manager, QStringLiteral("CZ"), false), QStringLiteral("Konec."));

    // A BLOB shorter than its size field throws a runtime_error whose message names the SIZE_CZ
    // field.
    try {
        read(QStringLiteral("short"), {});
        FAIL() << "a BLOB shorter than its SIZE_ value was read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("SIZE_CZ"), std::string::npos) << e.what();
    }
}

TEST_F(Odkazy, ImagesFolderWithProgress)
{
    ASSERT_TRUE(table.Locate(QStringLiteral("VERSION;ID"), {QStringLiteral("2011"), QStringLiteral("7.5")}));
    int calls = 0;
    // The progress callback counts calls; replacing the placeholder reports progress at least at
    // the start, per replacement and at the end.
    const QString text = ReadCipheredBlob(table, manager, QStringLiteral("CZ"), true, [&](int, int) { ++calls; });
    EXPECT_FALSE(text.contains(QStringLiteral("{images_dir}")));
    EXPECT_GE(calls, 3);  // first, one replacement, last
    // Without the replacement flag the placeholder is left as stored.
    EXPECT_TRUE(ReadCipheredBlob(table, manager, QStringLiteral("CZ"), false).contains(QStringLiteral("{images_dir}")));
}
