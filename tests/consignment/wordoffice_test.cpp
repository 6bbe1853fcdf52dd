// An office suite reads what the Word exports write: LibreOffice turns one filled document of each
// kind into text, and the filled values are there.
#include "checks/protword.h"
#include "checks/zonword.h"
#include "consignment/noteword.h"

#include "tests/support/wordfixture.h"
#include "tests/consignment/notefixture.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// LibreOffice converts one filled document of each export kind to UTF-8 text, and the test checks
// that every expected value appears in the matching output file.
TEST(WordOfficeTest, LibreOfficeReadsEveryKindOfFilledDocument)
{
    // When soffice is missing the test is skipped instead of failing, so only machines with
    // LibreOffice exercise it.
    if (!testutil::haveProgram(QStringLiteral("soffice")))
        GTEST_SKIP() << "LibreOffice is not installed";
    // `f` supplies the settings passed to every export call below.
    testutil::WordFixture f;
    notetest::MemoryNoteSource source;
    // Both note exports read from `source`, so the fixture note is added before they run.
    notetest::addFixtureNote(source);
    checks::TAccidentRecord accident;
    // The expected texts include an ampersand and accented letters, so a wrong escape or encoding
    // shows up in the converted text.
    accident.report = {{"FIRMA", "Nehoda & spol."}, {"DRUH", "S"}, {"REG", "9T9 9999"}};
    accident.substances = {{{"CISLO", "1203"}, {"MATERIAL", "ocel"}}, {{"CISLO", "1005"}, {"MATERIAL", "hliník"}}};
    const checks::TProtocolValues protocol = {{"CARRIER", "Kontrolovaný dopravce"}, {"PLACE", "Humpolec"}};
    // Each entry pairs the path an export returns with the texts its conversion must contain. The
    // two note exports differ only in their third argument, and each expects different texts.
    const std::pair<QString, QStringList> documents[] = {
        {consignment::ExportNoteToWord(source, "2026/001", false, true, f.settings),
         {"Chemické závody Žďár s.r.o.", "UN 1203", "BENZÍN MOTOROVÝ", "2.3(8)", "Křehké, převážet opatrně"}},
        {consignment::ExportNoteToWord(source, "2026/001", true, true, f.settings),
         {"Čerpací stanice Ústí a.s.", "UN 1005", "AMONIAK, BEZVODÝ", "Umweltgefährdender Stoff"}},
        {checks::ExportAccidentReportToWord(&accident, "3", true, f.settings), {"Nehoda & spol.", "9T9 9999", "hliník"}},
        {checks::ExportProtocolToWord(&protocol, 4, true, "Policie", f.settings), {"Kontrolovaný dopravce", "Humpolec"}}};
    QStringList files;
    for (const auto& [file, texts] : documents)
        files << file;
    // Both folders are temporary and are removed when the test ends.
    QTemporaryDir out, profile;
    // One run converts all four; a profile of its own keeps it from a user's running office suite.
    const auto r = testutil::run(QStringLiteral("soffice"),
                                 QStringList{QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                                             QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                             QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), out.path()} +
                                     files,
                                 120000);
    // A nonzero exit stops the test here and prints LibreOffice's error output before any file is
    // read.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const auto& [file, texts] : documents) {
        // The output keeps the input's complete base name, so "a.b.docx" becomes "a.b.txt", since
        // completeBaseName drops only the last suffix.
        QFile text(QDir(out.path()).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".txt")));
        ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << text.fileName().toStdString();
        const QString content = QString::fromUtf8(text.readAll());
        // Each text is checked on its own, and a failure names both the file and the text that is
        // missing.
        for (const QString& t : texts)
            EXPECT_TRUE(content.contains(t)) << file.toStdString() << ": " << t.toStdString();
    }
}
