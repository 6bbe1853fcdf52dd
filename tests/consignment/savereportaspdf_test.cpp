#include "consignment/nltisk.h"
#include "consignment/qrcmr2012.h"
#include "consignment/savereportaspdf.h"

#include "core/specialfolders.h"
#include "platform/messagebox.h"
#include "tests/consignment/notefixture.h"
#include "tests/support/testutil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

using namespace consignment;
using namespace notetest;

namespace {

// Runs the route with the dialog answering `chosen`, the open question answered with Cancel and the
// message boxes recorded.
class PdfRouteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedTempDir = core::TempDir;
        m_savedProgramDir = core::ProgramDir;
        core::TempDir = m_dir.filePath("private temp") + "/";
        QDir().mkpath(core::TempDir);
        core::ProgramDir = testutil::binPath(QString());
        addFixtureNote(m_source);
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
        core::TempDir = m_savedTempDir;
        core::ProgramDir = m_savedProgramDir;
    }

    bool run(bool cmr)
    {
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                m_questions << w->findChild<QLabel*>()->text();
                w->findChild<QAbstractButton*>("btnCancel")->click();
            }
        });
        answer.start(10);
        const QString id = "2026/001";
        const TReportBuilder build = [&]() {
            return cmr ? PrintCmrNote(m_source, id, "CZ", "EN", true, Qt::red, false)
                       : PrintNationalNote(m_source, id, false, "CZ", true);
        };
        return SaveReportAsPdf(NotePdfRoute(id, cmr), build,
                               [this](const QString& key, const QString& section) { return m_source.Text(key, section, "CZ"); });
    }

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
    QString m_savedTempDir;
    QString m_savedProgramDir;
};

QString pdfText(const QString& pdf)
{
    return QString::fromUtf8(testutil::run("pdftotext", {"-enc", "UTF-8", "-layout", pdf, "-"}).out);
}

int pdfPages(const QString& pdf)
{
    const QString info = QString::fromUtf8(testutil::run("pdfinfo", {pdf}).out);
    const qsizetype at = info.indexOf("Pages:");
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
        EXPECT_TRUE(QDir(core::TempDir).isEmpty()) << "the saved report and the converter's PDF are gone";
    }
    EXPECT_EQ(m_defaultName, "cmr 2026_001");
    EXPECT_TRUE(m_filter.contains("*.pdf"));
}

TEST_F(PdfRouteTest, FailedConversionKeepsTheChosenFileAndSaysSo)
{
    const char* const scripts[] = {
        "exit 1",
        // A PDF cut short, with success claimed.
        "printf '%%PDF-1.4\\n1 0 obj' > \"$(echo \"$1\" | sed 's/\\.qrp$/.pdf/')\"; exit 0",
        // A whole PDF, but the converter failed.
        "printf '%%PDF-1.4\\n%%%%EOF\\n' > \"$(echo \"$1\" | sed 's/\\.qrp$/.pdf/')\"; exit 2",
    };
    m_chosen = m_dir.filePath("kept.pdf");
    for (const char* script : scripts) {
        QFile old(m_chosen);
        old.open(QIODevice::WriteOnly);
        old.write("earlier PDF");
        old.close();
        core::ProgramDir = fakeConverter(QString::fromLatin1(script));
        m_messages.clear();
        m_questions.clear();
        EXPECT_FALSE(run(false)) << script;
        EXPECT_EQ(contents(m_chosen), "earlier PDF") << script;
        EXPECT_EQ(m_messages, QStringList{QString::fromUtf8("Soubor PDF se nepodařilo vytvořit. Vybraný soubor zůstal beze změny.")})
            << script;
        EXPECT_TRUE(m_questions.isEmpty()) << script;
        EXPECT_TRUE(QDir(core::TempDir).isEmpty()) << script;
    }
    // No converter at all: the reason, then ours.
    core::ProgramDir = m_dir.filePath("nowhere") + "/";
    m_messages.clear();
    EXPECT_FALSE(run(false));
    EXPECT_EQ(m_messages.size(), 2);
    EXPECT_EQ(contents(m_chosen), "earlier PDF");
}

TEST_F(PdfRouteTest, CancelledDialogBuildsAndWritesNothing)
{
    m_chosen.clear();
    bool built = false;
    EXPECT_FALSE(SaveReportAsPdf(NotePdfRoute("1", false), [&] { built = true; return std::unique_ptr<platform::TQuickRep>(); },
                                 [](const QString&, const QString&) { return QString(); }));
    EXPECT_FALSE(built);
    EXPECT_TRUE(QDir(core::TempDir).isEmpty());
}

TEST(NotePdfRouteTest, NoteNumbersCannotLeaveTheChosenFolder)
{
    const struct {
        const char* id;
        bool cmr;
        const char* name;
    } cases[] = {
        {"12/2010", false, "nákladní list 12_2010"},
        {"../../etc/passwd", false, "nákladní list .._.._etc_passwd"},
        {"a\\b:c*d?e\"f<g>h|i", true, "cmr a_b_c_d_e_f_g_h_i"},
    };
    for (const auto& c : cases) {
        const TPdfRoute route = NotePdfRoute(QString::fromUtf8(c.id), c.cmr);
        EXPECT_EQ(route.defaultFileName, QString::fromUtf8(c.name)) << c.id;
        EXPECT_EQ(route.prefix, "nl_");
        EXPECT_EQ(route.section, "way-bill-list");
    }
}

TEST_F(PdfRouteTest, AReportThatFailsToBuildLeavesNoFilesAndReachesTheCaller)
{
    m_chosen = m_dir.filePath("never.pdf");
    const TReportBuilder failing = []() -> std::unique_ptr<platform::TQuickRep> { throw std::runtime_error("no note"); };
    EXPECT_THROW(SaveReportAsPdf(NotePdfRoute("1", false), failing, [](const QString&, const QString&) { return QString(); }),
                 std::runtime_error);
    EXPECT_TRUE(QDir(core::TempDir).isEmpty());
    EXPECT_FALSE(QFile::exists(m_chosen));
    EXPECT_TRUE(m_messages.isEmpty());
}
