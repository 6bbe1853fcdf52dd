/*
 * Runs RunOnlineUpdate end to end against the Python test service over HTTPS on 127.0.0.1. The
 * program, database and state folders are temporary directories, holding a copy of the sample adr
 * and LANG tables. Each test writes the service's answers and runs the update with a UI that
 * always says yes. It then checks the outcome, the table files byte for byte, the stored build
 * time, the messages shown and the programs started. SetUp replaces the message sink and program
 * starter so nothing is shown or launched, and TearDown clears them.
 */
#include "updatefixture.h"

#include "core/config.h"
#include "core/datapassphrase.h"
#include "core/dmvelmar.h"
#include "core/runstate.h"
#include "core/shellexec.h"
#include "core/specialfolders.h"
#include "core/update/runonlineupdate.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"

#include "tests/support/dbfread.h"
#include "tests/support/sampledb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace core;
using updatefixture::Certificates;
using updatefixture::signedList;
using updatefixture::TestService;

namespace {

// The build time the program already has. NewBuild is larger, so offering it makes an update due.
constexpr qint64 Applied = 20110101000000;
const QByteArray NewBuild = "20110701120000";
// WHERE clauses naming one row of the substance table by VERSION, CISLO and NR.
const QByteArray Key1203 = "WHERE VERSION='2011' AND CISLO='1203' AND NR=''";
const QByteArray Key0081 = "WHERE VERSION='2011' AND CISLO='0081' AND NR=''";

// Made once for the whole suite and kept across tests, since each set of certificates takes two
// openssl runs.
Certificates* certificates = nullptr;

// Returns an empty array when the file cannot be opened, since readAll on an unopened QFile reads
// nothing.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class OnlineUpdateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!certificates)
            certificates = new Certificates;
    }

    void SetUp() override
    {
        // The paths end in a slash because they are joined with bare file names such as "ADR.ini"
        // and "update.log".
        core::Run().ProgramDir = m_program.path() + "/";
        core::Run().DatabaseDir = m_database.path() + "/";
        core::Run().StateDir = m_state.path() + "/";
        // Only the adr and LANG tables are copied, each with every file of that base name whatever
        // its extension.
        for (const QFileInfo& file : QDir(testutil::sampleDatabaseDir()).entryInfoList(QDir::Files))
            if (file.baseName().compare("adr", Qt::CaseInsensitive) == 0 || file.baseName().compare("LANG", Qt::CaseInsensitive) == 0)
                QFile::copy(file.filePath(), m_database.filePath(file.fileName()));
        // The service must exist before setUrl, which writes its port into ADR.ini.
        m_service = std::make_unique<TestService>(*certificates, "trusted");
        setUrl(m_service->url());
        // The in-memory build time and the one in ADR.ini both start at Applied, so tests can
        // check that neither moved.
        core::Run().LastBuildTime = Applied;
        core::Run().UILanguage = "EN";
        m_dm.taLang.SetDatabaseName(core::Run().DatabaseDir);
        m_dm.taLang.Open();
        m_dm.cm1.InitKey(DefaultDataPassPhrase());
        // Messages are collected instead of shown. Tests count them and match parts of their
        // English text.
        platform::SetMessageSink([this](const QString& text) { m_messages << text; });
        // Starting a program only records its path and arguments and reports success, so the
        // updater is never actually launched.
        SetProgramStarter([this](const QString& program, const QStringList& arguments) {
            m_started << QStringList{program} + arguments;
            return true;
        });
        // A snapshot of the table files taken after the copy, compared after runs that must change
        // nothing.
        m_before = adrBytes();
    }

    void TearDown() override
    {
        // Clears both hooks, whose lambdas capture this fixture, before the fixture is destroyed.
        platform::SetMessageSink({});
        SetProgramStarter({});
    }

    void setUrl(const QString& url, int timeout = 30)
    {
        platform::TIniFile ini(core::Run().ProgramDir + "ADR.ini");
        ini.WriteString("Update", "URL", url);
        // The CA file is always the certificate named trusted, even when the service serves the
        // other one. The wrong-certificate case depends on that.
        ini.WriteString("Update", "CAFile", certificates->cert("trusted"));
        ini.WriteString("Update", "ScrambleKey", QString::fromLatin1(updatefixture::ScrambleKey));
        // Defaults to 30 seconds. The stalling case passes 2 so the run gives up quickly.
        ini.WriteInteger("Update", "TimeoutSeconds", timeout);
        ini.WriteInt64("Update", "LastBuildTime", Applied);
    }

    // The service offers a newer build with this list.
    void offer(const QByteArray& list)
    {
        // The build answer is newer than Applied, so the run goes on to fetch the list.
        m_service->answer("build", NewBuild);
        m_service->answer("updatelist", list);
    }

    void offerFile(const QString& name, const QByteArray& data)
    {
        // File answers have their own framing, a size header and chunks, so they are written raw
        // rather than through answer().
        m_service->rawAnswer("file-" + name, updatefixture::fileAnswer(data));
    }

    TUpdateOutcome run()
    {
        TUpdateUi ui;
        // Every question is answered yes and recorded, so tests can count the questions.
        ui.ask = [this](const QString& question) {
            m_asked << question;
            return true;
        };
        ui.endApplication = [this] { m_ended = true; };
        // Only the last report is kept. The initial (-1, -1) means no report came.
        ui.progress = [this](int maximum, int position) { m_lastProgress = {maximum, position}; };
        return RunOnlineUpdate(m_dm, ui);
    }

    // The substance table's files, all their bytes.
    QByteArray adrBytes() const
    {
        // Each file's name goes in before its bytes, so a renamed, added or removed adr file
        // changes the result, not only edited contents. Name order keeps the result repeatable.
        QByteArray bytes;
        for (const QFileInfo& file : QDir(m_database.path()).entryInfoList(QDir::Files, QDir::Name))
            if (file.baseName().compare("adr", Qt::CaseInsensitive) == 0)
                bytes += file.fileName().toUtf8() + readFile(file.filePath());
        return bytes;
    }

    QString storedBuild() const
    {
        // Returns "" when the key is absent.
        return platform::TIniFile(core::Run().ProgramDir + "ADR.ini").ReadString("Update", "LastBuildTime", "");
    }

    // A column of one substance as the program reads it: deciphered when it is enciphered.
    QString value(const QString& cislo, const QString& column, bool enciphered)
    {
        // A fresh table object reads the files as they are now, independent of the program's own
        // cursors.
        platform::TTable adr;
        adr.SetDatabaseName(core::Run().DatabaseDir);
        adr.SetTableName("adr.DBF");
        adr.Open();
        // A deleted row gives "(missing)", so the comparison fails instead of the lookup throwing.
        if (!adr.Locate("VERSION;CISLO;NR", {"2011", cislo, ""}))
            return "(missing)";
        const QString stored = adr.FieldByName(column)->AsString();
        return enciphered ? m_dm.cm1.DecodeString(stored) : stored;
    }

    QTemporaryDir m_program;
    QTemporaryDir m_database;
    QTemporaryDir m_state;
    std::unique_ptr<TestService> m_service;
    // The data module the update runs against. SetUp prepares its taLang table and its cm1 key.
    Tdm m_dm;
    QStringList m_messages;
    QStringList m_asked;
    QList<QStringList> m_started;
    bool m_ended = false;
    std::pair<int, int> m_lastProgress{-1, -1};
    QByteArray m_before;
};

}  // namespace

TEST_F(OnlineUpdateTest, AnEqualBuildTimeAsksNothing)
{
    // Answering the build query with Applied itself: an equal build time is not newer.
    m_service->answer("build", QByteArray::number(Applied));
    EXPECT_EQ(run(), TUpdateOutcome::UpToDate);
    EXPECT_TRUE(m_asked.isEmpty());
    const QStringList requests = m_service->requests();
    // Only the build query was made; no list was requested.
    ASSERT_EQ(requests.size(), 1);
    // Requests are logged decoded. sme and akce come first, followed by hdd and the machine pairs.
    EXPECT_TRUE(requests[0].startsWith("sme=;akce=build;hdd=")) << requests[0].toStdString();
    EXPECT_TRUE(requests[0].contains(";version=2011;version_type=linux;computer_name=")) << requests[0].toStdString();
    EXPECT_EQ(m_lastProgress, std::make_pair(1, 0));
}

TEST_F(OnlineUpdateTest, AFullRunChangesTwoSubstances)
{
    // DE is written by no statement, so both its stored and deciphered forms are taken now and
    // must come out unchanged.
    const QString germanBefore = value("1203", "DE", true);
    const QByteArray germanStored = value("1203", "DE", false).toUtf8();
    // Opens the program's own cursor on 1203, so the test can see it refreshed after the table is
    // replaced.
    m_dm.taAdr.SetDatabaseName(core::Run().DatabaseDir);
    m_dm.taAdr.Open();
    ASSERT_TRUE(m_dm.taAdr.Locate("VERSION;CISLO;NR", {"2011", "1203", ""}));

    // The first statement ends in \r alone and the second in ';' then \r, so one trailing
    // semicolon is accepted. The values go in as plain text but are read back deciphered, so the
    // run enciphers the columns it writes.
    offer(signedList("Q UPDATE adr SET EN='GASOLINE (NEW NAME)', P3A='3' " + Key1203 + "\r"
                     "Q UPDATE adr SET CZ='TRHAVINA TYPU A – NOVĚ', SK='TRHAVINA TYPU A – NOVO', NOVA=TRUE " + Key0081 + ";\r"
                     "D " + NewBuild + "\r"));
    EXPECT_EQ(run(), TUpdateOutcome::Applied);
    EXPECT_EQ(m_asked.size(), 1);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();

    EXPECT_EQ(value("1203", "EN", true), "GASOLINE (NEW NAME)");
    EXPECT_EQ(value("0081", "CZ", true), "TRHAVINA TYPU A – NOVĚ");
    EXPECT_EQ(value("0081", "SK", true), "TRHAVINA TYPU A – NOVO");
    // NOVA is a logical column that is not enciphered, read back as "True".
    EXPECT_EQ(value("0081", "NOVA", false), "True");
    // A column no statement wrote keeps its stored bytes: enciphered once, not again.
    EXPECT_EQ(value("1203", "DE", false).toUtf8(), germanStored);
    EXPECT_EQ(value("1203", "DE", true), germanBefore);
    // The program's cursor shows the new values on the row it showed.
    EXPECT_EQ(m_dm.taAdr.FieldByName("CISLO")->AsString(), "1203");
    EXPECT_EQ(m_dm.cm1.DecodeString(m_dm.taAdr.FieldByName("EN")->AsString()), "GASOLINE (NEW NAME)");

    EXPECT_EQ(storedBuild(), NewBuild);
    EXPECT_EQ(core::Run().LastBuildTime, NewBuild.toLongLong());
    EXPECT_TRUE(m_started.isEmpty());
    // The second request is the list query. Its first 52 characters are "akce=updatelist;" (16),
    // "timestamp=20110101000000;" (25), "sme=;" (5) and "build=" (6).
    EXPECT_EQ(m_service->requests().value(1).left(52), "akce=updatelist;timestamp=20110101000000;sme=;build=");
    // Another dBase reader reads the swapped table, every row there.
    const QStringList rows = testutil::dbfreadRows(m_database.filePath("adr.DBF"), {"VERSION", "CISLO", "P3A", "NOVA"});
    // 0081 keeps P3A 1, because only the P3A of 1203 was set.
    EXPECT_EQ(rows.size(), 34);
    EXPECT_TRUE(rows.contains("2011|0081|1|True"));
    // The log says what was done and never holds an answer.
    const QByteArray log = readFile(core::Run().StateDir + "update.log");
    EXPECT_TRUE(log.contains("2 statements applied")) << log.constData();
    // The encoded build answer must never be copied into the log.
    EXPECT_FALSE(log.contains(updatefixture::encodeAnswer(NewBuild)));
    // The log can be read by its owner only.
    EXPECT_EQ(QFileInfo(core::Run().StateDir + "update.log").permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST_F(OnlineUpdateTest, OnlyTheUpdaterIsFetchedAndNothingRestarts)
{
    // The list names only upgrade. With no other file, the run counts as applied, writes upgrade
    // executable into the program folder, lists nothing in upgrade.ini and starts nothing.
    offer(signedList("D " + NewBuild + "\rF upgrade\rH " + updatefixture::sha256Hex("#!/bin/sh\n") + " upgrade\r"));
    offerFile("upgrade", "#!/bin/sh\n");
    EXPECT_EQ(run(), TUpdateOutcome::Applied);
    EXPECT_EQ(readFile(core::Run().ProgramDir + "upgrade"), "#!/bin/sh\n");
    EXPECT_TRUE(QFileInfo(core::Run().ProgramDir + "upgrade").isExecutable());
    EXPECT_TRUE(platform::TIniFile(core::Run().ProgramDir + "upgrade.ini").ReadSection("files").isEmpty());
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_FALSE(m_ended);
    // The table is unchanged, since this list holds no statements.
    EXPECT_EQ(m_before, adrBytes());
}

TEST_F(OnlineUpdateTest, FilesAreListedByTheirIndexAndTheUpdaterTakesOver)
{
    // F lines are indexed from 0 in list order: a is 0, upgrade 1, b 2.
    offer(signedList("D " + NewBuild + "\rF a\rF upgrade\rF b\r"
                     "H " + updatefixture::sha256Hex("A") + " a\r"
                     "H " + updatefixture::sha256Hex("U") + " upgrade\r"
                     "H " + updatefixture::sha256Hex("B") + " b\r"));
    offerFile("a", "A");
    offerFile("upgrade", "U");
    offerFile("b", "B");
    // With other files to place, the run hands over to the updater, so the outcome is Restarting.
    EXPECT_EQ(run(), TUpdateOutcome::Restarting);
    const platform::TIniFile upgrade(core::Run().ProgramDir + "upgrade.ini");
    // upgrade.ini lists every file except upgrade under its own index, so the gap at 1 is kept.
    EXPECT_EQ(upgrade.ReadSectionValues("files"), (QStringList{"file0=a", "file2=b"}));
    EXPECT_EQ(readFile(core::Run().ProgramDir + "a"), "A");
    EXPECT_EQ(readFile(core::Run().ProgramDir + "b"), "B");
    EXPECT_EQ(m_messages.size(), 1);
    // The updater is started with no arguments, one message is shown, and the program is ended.
    EXPECT_EQ(m_started, QList<QStringList>{{core::Run().ProgramDir + "upgrade"}});
    EXPECT_TRUE(m_ended);
    EXPECT_EQ(storedBuild(), NewBuild);
    // Nothing is left in the private folder under StateDir.
    EXPECT_TRUE(QDir(core::Run().StateDir + "update").entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
        << "the private copies are gone";
}

TEST_F(OnlineUpdateTest, AttacksChangeNothingAndRunNothing)
{
    // A valid body. Each case below signs, alters or extends it in a different way.
    const QByteArray good = "Q UPDATE adr SET EN='X' " + Key1203 + "\rD " + NewBuild + "\r";
    QByteArray tampered = signedList(good);
    // Changed after signing, so the bytes no longer match the signature.
    tampered.replace("EN='X'", "EN='Y'");
    // A file entry whose digest is of "good", while the digest-mismatch case serves "evil".
    const QByteArray fileA = "F a\rH " + updatefixture::sha256Hex("good") + " a\r";
    struct Case {
        const char* name;
        std::function<void()> prepare;
        TUpdateOutcome outcome;
        const char* message;  // a part of the English text shown; empty for none
    };
    const Case cases[] = {
        {"unsigned", [&] { offer(good); }, TUpdateOutcome::Refused, "not signed"},
        {"tampered", [&] { offer(tampered); }, TUpdateOutcome::Refused, "signature"},
        {"replayed", [&] { offer(signedList("Q UPDATE adr SET EN='X' " + Key1203 + "\rD 20100101000000\r")); },
         TUpdateOutcome::Refused, "not newer"},
        {"another table", [&] { offer(signedList("Q UPDATE chem SET CZ='X' " + Key1203 + "\r" + good)); },
         TUpdateOutcome::Refused, "statement"},
        {"second statement", [&] { offer(signedList("Q UPDATE adr SET EN='X' " + Key1203 + "; DELETE FROM adr " + Key0081 + "\rD " + NewBuild + "\r")); },
         TUpdateOutcome::Refused, "statement"},
        {"folder in a file name", [&] { offer(signedList(good + "F ../x\rH " + updatefixture::sha256Hex("x") + " ../x\r")); },
         TUpdateOutcome::Refused, "names a file"},
        {"digest mismatch", [&] { offer(signedList(good + fileA)); offerFile("a", "evil"); },
         TUpdateOutcome::Refused, "does not match"},
        {"http address", [&] { offer(signedList(good)); setUrl("http://update.velmar.example/version.php"); },
         TUpdateOutcome::Refused, "not secure"},
        {"wrong certificate", [&] {
             // The service presents the certificate named stranger, while ADR.ini still names the
             // other one as CA file. The run ends UpToDate with no message.
             m_service = std::make_unique<TestService>(*certificates, "stranger");
             offer(signedList(good));
             setUrl(m_service->url());
         }, TUpdateOutcome::UpToDate, ""},
        {"stalling service", [&] { offer(signedList(good)); m_service->mark("updatelist", "stall"); setUrl(m_service->url(), 2); },
         TUpdateOutcome::Refused, "could not be downloaded"},
        {"100 MB answer", [&] { offer(signedList(good)); m_service->mark("updatelist", "huge"); },
         TUpdateOutcome::Refused, "could not be downloaded"},
    };
    // Each case gets a fresh service and address, so one case's answers and marks never reach the
    // next. m_started and m_ended are not reset, so a start in one case would also fail every
    // later case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_service = std::make_unique<TestService>(*certificates, "trusted");
        setUrl(m_service->url());
        m_messages.clear();
        c.prepare();
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(run(), c.outcome);
        // Even the stalling case, with its 2-second timeout, must end within 20 seconds.
        EXPECT_LT(timer.elapsed(), 20000);
        EXPECT_EQ(adrBytes(), m_before);
        EXPECT_TRUE(m_started.isEmpty());
        EXPECT_FALSE(m_ended);
        EXPECT_EQ(core::Run().LastBuildTime, Applied);
        EXPECT_EQ(storedBuild(), QString::number(Applied));
        // No listed file may have been written, either inside the program folder or one level
        // above it.
        EXPECT_FALSE(QFile::exists(core::Run().ProgramDir + "a") || QFile::exists(core::Run().ProgramDir + "x") || QFile::exists(m_program.path() + "/../x"));
        // An empty message in the case means that no message at all may be shown.
        if (*c.message) {
            ASSERT_EQ(m_messages.size(), 1);
            EXPECT_TRUE(m_messages[0].contains(c.message)) << m_messages[0].toStdString();
        } else {
            EXPECT_TRUE(m_messages.isEmpty());
        }
    }
}

TEST_F(OnlineUpdateTest, AFailureHalfWayLeavesTheTableAsItWas)
{
    const QStringList columns{"VERSION", "CISLO", "NR", "EN", "P3A", "NOVA"};
    // Read with another reader before any run, so the table can be compared row by row as well as
    // byte by byte.
    const QStringList rowsBefore = testutil::dbfreadRows(m_database.filePath("adr.DBF"), columns);
    // Two statements that succeed on their own: an update of 1203 and the deletion of 0081.
    const QByteArray firstTwo = "Q UPDATE adr SET EN='X', P3A='9' " + Key1203 + "\r"
                                "Q DELETE FROM adr " + Key0081 + "\r";
    // The third statements: an unknown column, a value wider than P3A, a non-logical value for
    // NOVA, and an insert of the 1203 row that already exists.
    const QByteArray failing[] = {
        "Q UPDATE adr SET NOSUCH='1' " + Key1203 + "\r",
        "Q UPDATE adr SET P3A='TOO WIDE' " + Key1203 + "\r",
        "Q UPDATE adr SET NOVA='maybe' " + Key1203 + "\r",
        "Q INSERT INTO adr (VERSION, CISLO, NR) VALUES ('2011', '1203', '')\r",
    };
    for (const QByteArray& third : failing) {
        SCOPED_TRACE(third.constData());
        m_messages.clear();
        // Every run here is refused, so Applied and m_before stay valid across iterations.
        offer(signedList(firstTwo + third + "D " + NewBuild + "\r"));
        EXPECT_EQ(run(), TUpdateOutcome::Refused);
        EXPECT_EQ(adrBytes(), m_before);
        EXPECT_EQ(testutil::dbfreadRows(m_database.filePath("adr.DBF"), columns), rowsBefore);
        EXPECT_EQ(storedBuild(), QString::number(Applied));
        ASSERT_EQ(m_messages.size(), 1);
        // Statements are counted from 1, so the third one is reported as statement 3.
        EXPECT_TRUE(m_messages[0].contains("statement 3")) << m_messages[0].toStdString();
        // Any leftover entry whose name contains ".update-", hidden ones included, would mean the
        // working copy was kept.
        EXPECT_EQ(QDir(m_database.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).filter(".update-"),
                  QStringList()) << "the working copy is gone";
    }
}
