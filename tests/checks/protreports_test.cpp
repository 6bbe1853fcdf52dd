/*
 * Checks printing and PDF export of protocols. ProtPdfTest redirects the temp and program folders
 * and replaces the PDF save dialog with one that records the proposed name and answers
 * protocol.pdf in its own folder. Any later question is answered no. Each exported file is checked
 * with qpdf and read back through pdftotext, while the last test prepares the report and inspects
 * its labels directly.
 */
#include "checks/protexport.h"
#include "checks/protreports.h"
#include "checks/protstorage.h"
#include "consignment/savereportaspdf.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "tests/checks/protdatabase.h"
#include "tests/support/testutil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTimer>

using namespace checks;

namespace {

const QString kName = "Novák \"Trans\" O'Neil; --";
const QString kPlate = "1A2--34'";

// The PDF route with Pagenest: the save dialog answers a file of the test's folder, the question
// whether to open it is answered no.
class ProtPdfTest : public prottest::ProtDatabaseTest {
protected:
    void SetUp() override
    {
        ProtDatabaseTest::SetUp();
        m_savedTemp = core::Run().TempDir;
        m_savedProgram = core::Run().ProgramDir;
        core::Run().TempDir = m_out.filePath("temp") + "/";
        // The temp folder lives inside m_out and is created before any export writes there.
        QDir().mkpath(core::Run().TempDir);
        core::Run().ProgramDir = testutil::binPath(QString());
        // Records the name the export proposes, then answers a fixed file so the test knows where
        // to look.
        consignment::SetPdfSaveDialog([this](const QString&, const QString&, QString& fileName) {
            m_proposed = fileName;
            fileName = m_out.filePath("protocol.pdf");
            return true;
        });
    }
    void TearDown() override
    {
        // Restores the dialog and folders before the base TearDown closes tables and restores the
        // database path.
        consignment::SetPdfSaveDialog({});
        core::Run().TempDir = m_savedTemp;
        core::Run().ProgramDir = m_savedProgram;
        ProtDatabaseTest::TearDown();
    }
    int protocol(const QString& version, const std::vector<TProtocolEntry>& entries)
    {
        // An empty version gives an older protocol; values are saved with no header data.
        const int id = AppendProtocol(dmNL, version);
        SaveProtocolValues(dmNL, id, {}, entries);
        return id;
    }
    // The text pdftotext reads of the PDF of the protocol, and its page count.
    QString exportPdf(int id, const QString& authority, int& pages)
    {
        EXPECT_TRUE(ProtocolExists(dmNL, id));
        // Every 10 ms any modal window gets its btnCancel clicked, answering no to opening the
        // PDF; the timer keeps running until the function ends.
        QTimer no;
        QObject::connect(&no, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->findChild<QAbstractButton*>("btnCancel")->click();
        });
        no.start(10);
        EXPECT_TRUE(ExportProtocolToPdf(dm, dmNL, {"CZ", authority})) << messages.join("\n").toStdString();
        const QString pdf = m_out.filePath("protocol.pdf");
        // qpdf --check exits 0 only for a well-formed file; --show-npages gives the page count.
        EXPECT_EQ(testutil::run("qpdf", {"--check", pdf}).exitCode, 0);
        pages = testutil::run("qpdf", {"--show-npages", pdf}).out.trimmed().toInt();
        // -layout keeps each printed line together, so the regexes can match a mark and its label
        // on one line.
        return QString::fromUtf8(testutil::run("pdftotext", {"-layout", pdf, "-"}).out);
    }

    QTemporaryDir m_out;
    QString m_savedTemp, m_savedProgram, m_proposed;
};

TEST_F(ProtPdfTest, The2012ProtocolPrintsItsValuesAndTheAuthorityOnTwoPages)
{
    const int id = protocol(ProtocolVersion2012, {{"CARRIER", kName, TProtocolEntry::Value},
                                                  {"CAR_LICPLATE", kPlate, TProtocolEntry::Value},
                                                  {"LABEL_6_1", "T", TProtocolEntry::Value},
                                                  {"OTHERS", "Zjištění řidiče", TProtocolEntry::ValueAndMemo}});
    int pages = 0;
    // A two-line authority must print its lines one under the other.
    const QString text = exportPdf(id, "Krajský úřad Vysočina\nodbor dopravy", pages);
    EXPECT_EQ(pages, 2);
    // The proposed file name is "kontrolní protokol" followed by the id.
    EXPECT_EQ(m_proposed, QString("kontrolní protokol %1").arg(id));
    for (const QString& expected : {kName, kPlate, QString("Zjištění řidiče"), QString("Strana 2"),
                                    QString("PROTOKOL O PROVEDENÍ KONTROLY")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Krajský úřad Vysočina *\\n *odbor dopravy"))) << text.toStdString();
    // LABEL_6_1 set to "T" prints "[x]" before the daily driving line, while an unset box prints
    // "[" and spaces.
    EXPECT_TRUE(text.contains(QRegularExpression("\\[x\\] *Překročena denní doba řízení")));
    EXPECT_TRUE(text.contains(QRegularExpression("\\[ +\\] *Překročena týdenní doba řízení")));
}

TEST_F(ProtPdfTest, TheOlderProtocolsPdfHoldsBothPages)
{
    // The older protocol: TACH_D "T" ticks "digitální", and the memo-only driver text still
    // prints.
    const int id = protocol("", {{"CARRIER", kName, TProtocolEntry::Value},
                                 {"TACH_D", "T", TProtocolEntry::Value},
                                 {"DRIVER_SPEC", "Nesouhlasím", TProtocolEntry::MemoOnly}});
    int pages = 0;
    const QString text = exportPdf(id, {}, pages);
    EXPECT_EQ(pages, 2);
    for (const QString& expected : {kName, QString("Nesouhlasím"), QString("Podpis řidiče:"), QString("Poučení")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("\\[x\\] *digitální")));
    EXPECT_TRUE(text.contains(QRegularExpression(QString("Číslo protokolu: *%1").arg(id))));
}

TEST_F(ProtPdfTest, AnEmptyProtocolPrintsEmptyMarksAndItsNumber)
{
    const int id = protocol("", {});
    platform::TQuickRep* report = nullptr;
    // Keep returns the report without printing it, so it can be prepared and its labels read.
    auto kept = PrintProtocol(dm, dmNL, id, "", {"EN", {}}, TPrintMode::Keep);
    report = kept.get();
    report->Prepare();
    EXPECT_EQ(report->PageCount(), 2);
    int marks = 0;
    for (platform::TQRBand* band : report->Bands())
        for (platform::TQRPrintable* c : band->Components())
            if (auto* l = qobject_cast<platform::TQRLabel*>(c)) {
                // Labels tagged 2 are marks; with no values each shows "[  ]", and more than 40
                // are expected.
                if (l->Tag == 2) {
                    ++marks;
                    EXPECT_EQ(l->Caption, "[  ]");
                }
                // Hint "PROT" holds the protocol number; "SProtNr" shows the English caption
                // because the settings ask for "EN".
                if (l->Hint == "PROT") {
                    EXPECT_EQ(l->Caption, QString::number(id));
                }
                if (l->Hint == "SProtNr") {
                    EXPECT_EQ(l->Caption, "Protocol number:");
                }
            }
    EXPECT_GT(marks, 40);
}

}  // namespace
