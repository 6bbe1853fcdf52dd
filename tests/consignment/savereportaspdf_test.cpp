/*
 * Tests the route that saves a built report as PDF: a save dialog picks the file, the report is
 * written to the temporary folder, the Pagenest converter turns it into a PDF, and the result
 * replaces the chosen file before the user is asked whether to open it. PdfRouteTest swaps the
 * save dialog for a hook that answers with m_chosen, records message boxes, and answers any modal
 * question with Cancel from a timer. Real runs use the converter beside the test binaries and
 * check the PDF with qpdf, pdfinfo and pdftotext; failure runs put a shell script in its place.
 * Each path must leave the temporary folder empty and, on failure, the chosen file untouched.
 */
#include "consignment/nltisk.h"
#include "consignment/qrcmr2012.h"
#include "consignment/savereportaspdf.h"

#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/messagebox.h"
#include "tests/consignment/notefixture.h"
#include "tests/support/testutil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>

using namespace consignment;
using namespace notetest;

namespace {

// Route text that gives the same word for every key.
QString noteText(const QString&, const QString&)
{
    return QStringLiteral("note");
}

// Runs the route with the dialog answering `chosen`, the open question answered with Cancel and the
// message boxes recorded.
class PdfRouteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The temporary folder's name contains a space, so paths handed to the converter must
        // survive it.
        core::Run().TempDir = m_dir.filePath("private temp") + "/";
        QDir().mkpath(core::Run().TempDir);
        core::Run().ProgramDir = testutil::binPath(QString());
        addFixtureNote(m_source);
        // Records the filter and the suggested name, then answers with m_chosen; an empty m_chosen
        // acts as Cancel.
        SetPdfSaveDialog([this](const QString& filter, const QString&, QString& fileName) {
            m_filter = filter;
            m_defaultName = fileName;
            fileName = m_chosen;
            return !m_chosen.isEmpty();
        });
        platform::SetMessageSink([this](const QString& text) { m_messages << text; });
    }
    void TearDown() override
    {
        SetPdfSaveDialog({});
        platform::SetMessageSink({});
    }

    bool run(bool cmr)
    {
        // Every 10 ms a modal window is answered: its label text is recorded and its Cancel button
        // pressed, so the offer to open the saved PDF is declined.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                m_questions << w->findChild<QLabel*>()->text();
                w->findChild<QAbstractButton*>("btnCancel")->click();
            }
        });
        answer.start(10);
        const QString id = "2026/001";
        // The report is built only when the route calls this, after the dialog has answered.
        const TReportBuilder build = [&]() {
            return cmr ? PrintCmrNote(m_source, id, "CZ", "EN", true, Qt::red, false)
                       : PrintNationalNote(m_source, id, false, "CZ", true);
        };
        // Texts come from the fixture source in Czech, which is why the expected messages are
        // Czech.
        const TRouteText text = [this](const QString& key, const QString& section) {
            return m_source.Text(key, section, "CZ");
        };
        return SaveReportAsPdf(NotePdfRoute(id, cmr, text), build, text);
    }

    // Writes an executable shell script named pagenest into its own folder and returns that
    // folder; set as ProgramDir, it makes the route run the script.
    QString fakeConverter(const QString& script)
    {
        const QString folder = m_dir.filePath("fake") + "/";
        QDir().mkpath(folder);
        QFile f(folder + "pagenest");
        f.open(QIODevice::WriteOnly);
        f.write(("#!/bin/sh\n" + script + "\n").toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return folder;
    }

    QTemporaryDir m_dir;
    MemoryNoteSource m_source;
    QString m_chosen;
    QString m_filter;
    QString m_defaultName;
    QStringList m_messages;
    QStringList m_questions;
};

QString pdfText(const QString& pdf)
{
    return QString::fromUtf8(testutil::run("pdftotext", {"-enc", "UTF-8", "-layout", pdf, "-"}).out);
}

int pdfPages(const QString& pdf)
{
    const QString info = QString::fromUtf8(testutil::run("pdfinfo", {pdf}).out);
    const qsizetype at = info.indexOf("Pages:");
    // Reads the number after the 6 characters of "Pages:" in pdfinfo's output, or -1 when that
    // line is absent.
    return at < 0 ? -1 : info.mid(at + 6).section('\n', 0, 0).trimmed().toInt();
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}  // namespace

TEST_F(PdfRouteTest, NationalAndCmrNotesThroughPagenest)
{
    const struct {
        bool cmr;
        int pages;
        const char* file;
    } cases[] = {{false, 1, "národní list.pdf"}, {true, 7, "cmr.pdf"}};
    for (const auto& c : cases) {
        m_chosen = m_dir.filePath(QString::fromUtf8(c.file));
        // The old file under the chosen name is replaced.
        QFile old(m_chosen);
        old.open(QIODevice::WriteOnly);
        old.write("old");
        old.close();
        m_questions.clear();
        ASSERT_TRUE(run(c.cmr)) << m_messages.join("; ").toStdString();
        EXPECT_EQ(testutil::run("qpdf", {"--check", m_chosen}).exitCode, 0);
        EXPECT_EQ(pdfPages(m_chosen), c.pages);
        const QString text = pdfText(m_chosen);
        for (const char* t : {"2026/001", "Chemické závody Žďár s.r.o.", "Čerpací stanice Ústí a.s.",
                              "Dopravní společnost Čáslav", "1203", "BENZÍN MOTOROVÝ", "1005", "AMONIAK, BEZVODÝ"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << c.file << ": " << t;
        EXPECT_EQ(m_questions, QStringList{QString::fromUtf8("Soubor PDF byl uložen. Chcete jej otevřít?")});
        EXPECT_TRUE(m_messages.isEmpty());
        EXPECT_TRUE(QDir(core::Run().TempDir).isEmpty()) << "the saved report and the converter's PDF are gone";
    }
    // After the loop the suggested name is the CMR one: the kind, a space, and the note number
    // with its slash made an underscore.
    EXPECT_EQ(m_defaultName, "cmr 2026_001");
    EXPECT_TRUE(m_filter.contains("*.pdf"));
}

TEST_F(PdfRouteTest, FailedConversionKeepsTheChosenFileAndSaysWhy)
{
    const QString failed = QString::fromUtf8("Soubor PDF se nepodařilo vytvořit. Vybraný soubor zůstal beze změny.\n");
    // Shell printf turns %% into %, so this writes a short complete PDF at the path given as the
    // first argument with .qrp replaced by .pdf.
    const QString writePdf = "printf '%%PDF-1.4\\n%%comment\\n%%%%EOF\\n' > \"$(echo \"$1\" | sed 's/\\.qrp$/.pdf/')\"; ";
    const struct {
        QString script;
        QString chosen;  // under the test folder
        QString reason;  // how the reason after the failure begins
    } cases[] = {
        {"echo 'Exception EReadError: damaged file' >&2; exit 1", "kept.pdf",
         "Převaděč Pagenest skončil s kódem 1: Exception EReadError: damaged file"},
        // A PDF cut short, with success claimed.
        {"printf '%%PDF-1.4\\n1 0 obj' > \"$(echo \"$1\" | sed 's/\\.qrp$/.pdf/')\"; exit 0", "kept.pdf",
         QString::fromUtf8("Převaděč nezapsal úplný soubor PDF.")},
        // A whole PDF, but the converter failed.
        {writePdf + "exit 2", "kept.pdf", "Převaděč Pagenest skončil s kódem 2"},
        // A whole PDF that cannot go where the user chose.
        {writePdf + "exit 0", "no such folder/kept.pdf", "Soubor " + m_dir.filePath("no such folder/kept.pdf") +
                                                              " nelze zapsat: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        m_chosen = m_dir.filePath(c.chosen);
        QFile old(m_chosen);
        // The earlier file can only be written where its folder exists; the last case's folder is
        // never made.
        if (old.open(QIODevice::WriteOnly))
            old.write("earlier PDF");
        old.close();
        core::Run().ProgramDir = fakeConverter(c.script);
        m_messages.clear();
        m_questions.clear();
        EXPECT_FALSE(run(false));
        // Where the folder is missing there is no file to compare.
        if (QFileInfo::exists(QFileInfo(m_chosen).path()))
            EXPECT_EQ(contents(m_chosen), "earlier PDF");
        ASSERT_EQ(m_messages.size(), 1);
        // Each failure gives one message: the common text, then the case's reason.
        EXPECT_TRUE(m_messages[0].startsWith(failed + c.reason)) << m_messages[0].toStdString();
        // No question follows a failure, and the temporary files are removed all the same.
        EXPECT_TRUE(m_questions.isEmpty());
        EXPECT_TRUE(QDir(core::Run().TempDir).isEmpty());
    }
    // No converter at all: the reason, then ours.
    core::Run().ProgramDir = m_dir.filePath("nowhere") + "/";
    // kept.pdf still holds the earlier content written in the loop above.
    m_chosen = m_dir.filePath("kept.pdf");
    m_messages.clear();
    EXPECT_FALSE(run(false));
    EXPECT_EQ(m_messages.size(), 2);
    EXPECT_EQ(contents(m_chosen), "earlier PDF");
}

TEST_F(PdfRouteTest, TheSaveDialogInAFolderOfSpecialFilesKeepsTheProgramServed)
{
    // Reading /proc/kmsg to tell its type waits for ever; a watchdog ends a run that blocked.
    std::atomic<bool> done = false;
    // Allows 300 waits of 100 ms, 30 seconds in all, then ends the process with a failure, because
    // a blocked dialog would never return.
    std::thread watchdog([&done] {
        for (int i = 0; i < 300 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done) {
            std::fprintf(stderr, "the save dialog blocked the program\n");
            std::_Exit(1);
        }
    });
    // The real file dialog is used here, starting in /proc.
    SetPdfSaveDialog({});
    int served = 0;
    QTimer close;
    // Each 50 ms tick that finds the dialog counts as served and the 20th rejects it, so reaching
    // 20 shows the event loop kept running while the dialog showed /proc.
    QObject::connect(&close, &QTimer::timeout, [&served] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()); dialog && ++served == 20)
            dialog->reject();
    });
    close.start(50);
    TPdfRoute route = NotePdfRoute("1", false, noteText);
    route.initialDir = "/proc";
    bool built = false;
    // The builder yields no report, and it must not be called at all once the dialog is rejected.
    EXPECT_FALSE(SaveReportAsPdf(route, [&] { built = true; return std::unique_ptr<platform::TQuickRep>(); },
                                 [](const QString&, const QString&) { return QString(); }));
    done = true;
    watchdog.join();
    EXPECT_EQ(served, 20);
    EXPECT_FALSE(built);
}

TEST_F(PdfRouteTest, CancelledDialogBuildsAndWritesNothing)
{
    // An empty choice makes the dialog hook report Cancel.
    m_chosen.clear();
    bool built = false;
    EXPECT_FALSE(SaveReportAsPdf(NotePdfRoute("1", false, noteText), [&] { built = true; return std::unique_ptr<platform::TQuickRep>(); },
                                 [](const QString&, const QString&) { return QString(); }));
    EXPECT_FALSE(built);
    EXPECT_TRUE(QDir(core::Run().TempDir).isEmpty());
}

TEST(NotePdfRouteTest, NoteNumbersCannotLeaveTheChosenFolder)
{
    // The name of the document kind comes in the form's language.
    const TRouteText text = [](const QString& key, const QString&) {
        return key == "SPdfNoteName" ? QString("consignment note") : QString();
    };
    const struct {
        const char* id;
        bool cmr;
        const char* name;
    } cases[] = {
        {"12/2010", false, "consignment note 12_2010"},
        {"../../etc/passwd", false, "consignment note .._.._etc_passwd"},
        {"a\\b:c*d?e\"f<g>h|i", true, "cmr a_b_c_d_e_f_g_h_i"},
    };
    for (const auto& c : cases) {
        const TPdfRoute route = NotePdfRoute(QString::fromUtf8(c.id), c.cmr, text);
        EXPECT_EQ(route.defaultFileName, QString::fromUtf8(c.name)) << c.id;
        // Both kinds share the prefix and the text section.
        EXPECT_EQ(route.prefix, "nl_");
        EXPECT_EQ(route.section, "way-bill-list");
    }
}

TEST_F(PdfRouteTest, AReportThatFailsToBuildLeavesNoFilesAndReachesTheCaller)
{
    m_chosen = m_dir.filePath("never.pdf");
    // The exception must reach the caller unchanged, with nothing written and no message shown.
    const TReportBuilder failing = []() -> std::unique_ptr<platform::TQuickRep> { throw std::runtime_error("no note"); };
    EXPECT_THROW(SaveReportAsPdf(NotePdfRoute("1", false, noteText), failing, [](const QString&, const QString&) { return QString(); }),
                 std::runtime_error);
    EXPECT_TRUE(QDir(core::Run().TempDir).isEmpty());
    EXPECT_FALSE(QFile::exists(m_chosen));
    EXPECT_TRUE(m_messages.isEmpty());
}
