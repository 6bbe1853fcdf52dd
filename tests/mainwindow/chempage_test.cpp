/*
 * These tests check the HTML of the chemical-law page that BuildChemPage builds for an entry. The
 * fixture opens the sample lookup, pvety, LANG, chem and chem_syn tables, gives each its index,
 * and groups three of them, with English, into TStatementSources. The page helper fixes every
 * input but the UN number and the danger labels. The tests then look for pictures, statement
 * links, table cells and the no-data text.
 */
#include "core/config.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "mainwindow/chempage.h"
#include "platform/db/ttable.h"

#include "tests/support/sampledb.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

class ChemPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Picture sources on the page are built from ProgramDir, as "/opt/velmar/images/...", so
        // these must be set before any page is built.
        core::Run().RegVersionIndex = 4;
        core::Run().ProgramDir = "/opt/velmar/";
        m_lookup->SetIndexName("NAME");
        m_pvety->SetIndexName("HVETA");
        m_lang->SetIndexName("NAME");
        m_chem->SetIndexName("UN");
        // Each table needs its index before BuildChemPage looks rows up in it.
        m_chemSyn->SetIndexName("CHEM_ID");
    }

    QString page(const QString& un, const QStringList& labels)
    {
        TChemPageInput input{"2011", un, labels, "2", "2TC", "<b>2TC</b> - toxic", "", "268", "toxic gas", "AMMONIA"};
        // The images folder passed here is where the picture files are read from; the src paths on
        // the page still start from ProgramDir.
        return BuildChemPage(input, m_sources, *m_chem, *m_chemSyn, testutil::sourcePath("data/images/"));
    }

    std::unique_ptr<platform::TTable> m_lookup = testutil::openSampleTable("lookup.dbf");
    std::unique_ptr<platform::TTable> m_pvety = testutil::openSampleTable("pvety.dbf");
    std::unique_ptr<platform::TTable> m_lang = testutil::openSampleTable("LANG.dbf");
    std::unique_ptr<platform::TTable> m_chem = testutil::openSampleTable("chem.dbf");
    std::unique_ptr<platform::TTable> m_chemSyn = testutil::openSampleTable("chem_syn.dbf");
    // m_sources holds references to three tables. Members are built in the order they are
    // declared, so those tables are already open when it is built.
    TStatementSources m_sources{*m_lookup, *m_pvety, *m_lang, "EN"};
};

}  // namespace

TEST_F(ChemPage, EntryWithChemicalLawData)
{
    // 1005, with the labels 2.3, 8 and 77, has chem.dbf data.
    const QString html = page("1005", {"2.3", "8", "77"});
    EXPECT_TRUE(html.contains("<b>Danger</b>"));
    EXPECT_TRUE(html.contains("<img src=\"/opt/velmar/images/z23.gif\" width=\"120\">"));
    EXPECT_TRUE(html.contains("<img src=\"/opt/velmar/images/GHS06.gif\" width=\"120\">"));
    EXPECT_TRUE(html.contains("/opt/velmar/images/t2009.gif"));
    EXPECT_TRUE(html.contains("<a href=\"H331+Acute Tox. 3 (~*~)\">"));
    EXPECT_TRUE(html.contains(">Index number</td><td style=\"border: 1px solid black\">007-001-00-5<"));
    EXPECT_TRUE(html.contains(">EC number (EINECS)</td><td style=\"border: 1px solid black\">231-635-3<"));
    EXPECT_TRUE(html.contains("<a href=\"list\">List of P statements</a>"));
    EXPECT_TRUE(html.contains("background: #FF8000"));
    // R34 may end up in either form of cell.
    EXPECT_TRUE(html.contains(">R34<") || html.contains("R34</td>"));
    // Four DSD lines, the longest with two items: a line of one item gets two empty cells.
    EXPECT_TRUE(html.contains(">R10</td><td></td><td></td></tr>")) << html.toStdString();
    EXPECT_FALSE(html.contains("No data available"));
}

TEST_F(ChemPage, EntryWithoutChemicalLawData)
{
    const QString html = page("1203", {"3"});
    // 1203 has no chemical-law rows. The no-data text appears exactly twice, and there is no P
    // statement list link.
    EXPECT_EQ(html.count("No data available"), 2);
    EXPECT_TRUE(html.contains("z3.gif"));
    EXPECT_FALSE(html.contains("<a href=\"list\">"));
}
