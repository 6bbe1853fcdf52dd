/*
 * Tests the HTML builders for H statements, P statements, phrase tables and link pages. The
 * fixture reads the sample lookup, pvety and LANG tables, bundles them with language "EN" as
 * `TStatementSources`, and sets version index 4 before each test. Inputs pair a space-separated
 * code list with class lines of the form "class;code".
 */
#include "core/config.h"
#include "core/runstate.h"
#include "mainwindow/statementtables.h"
#include "platform/db/ttable.h"

#include "tests/support/sampledb.h"

#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

class StatementTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::Run().RegVersionIndex = 4;
        m_lookup->SetIndexName("NAME");
        m_pvety->SetIndexName("HVETA");
        m_lang->SetIndexName("NAME");
    }

    std::unique_ptr<platform::TTable> m_lookup = testutil::openSampleTable("lookup.dbf");
    std::unique_ptr<platform::TTable> m_pvety = testutil::openSampleTable("pvety.dbf");
    std::unique_ptr<platform::TTable> m_lang = testutil::openSampleTable("LANG.dbf");
    // Declared after the three tables, because its initialiser dereferences them and members are
    // built in declaration order.
    TStatementSources m_sources{*m_lookup, *m_pvety, *m_lang, "EN"};
};

}  // namespace

TEST_F(StatementTables, HazardStatementsWithNotesAndLinks)
{
    // The "(~*~)" marker becomes " *" after the code. Class lines may end in CRLF or LF. Each
    // row's link target is the code, "+" and its class.
    const QString table = HStatementTable(m_sources, "H221 H280 H331(~*~) H314",
                                          "Flam. Gas 2;H221\r\nAcute Tox. 3 (~*~);H331\nSkin Corr. 1B;H314");
    EXPECT_TRUE(table.startsWith("<table><tr><td width=\"120\">H statements</td>"));
    EXPECT_TRUE(table.contains("<tr><td>H331 *</td><td><a href=\"H331 *+Acute Tox. 3 (~*~)\">P&nbsp;statements</a>"
                               "</td><td>Toxic if inhaled</td></tr>"))
        << table.toStdString();
    EXPECT_EQ(table.count("<tr><td>H"), 4);
    // With no codes the builder returns an empty string, not an empty table.
    EXPECT_EQ(HStatementTable(m_sources, "", ""), QString());
}

TEST_F(StatementTables, PrecautionaryStatementsGroupedByKind)
{
    // A row has one cell per kind of precaution, and a kind with no statements gets an empty cell;
    // false leaves off the html wrapper.
    const QString row = PStatementRow(m_sources, "H225", "Flam. Liq. 2", false);
    EXPECT_EQ(row, "<tr><td>H225<br>(Flam. Liq. 2)</td>"
                   "<td>P210 - Keep away from heat/sparks/open flames/hot surfaces. – No smoking.<br>"
                   "P233 - Keep container tightly closed.<br></td><td></td>"
                   "<td>P403+P233 - Store in a well-ventilated place. Keep container tightly closed.<br></td>"
                   "<td></td></tr>");
    // With true the table is wrapped in html and has a single header row, and H319's prevention
    // cell is empty.
    const QString table = PStatementTable(m_sources, "H225 H319(~*~)", "Flam. Liq. 2;H225\nEye Irrit. 2;H319", true);
    EXPECT_TRUE(table.startsWith("<html>"));
    EXPECT_EQ(table.count("<th>Prevention</th>"), 1);
    EXPECT_TRUE(table.contains("<tr><td>H319<br>(Eye Irrit. 2)</td><td></td><td>P305+P351+P338 - IF IN EYES"));
}

TEST_F(StatementTables, PhraseTables)
{
    // Version index 3 is set for the R phrase text. Unknown phrase 999 is left out, and a list
    // holding only unknown phrases gives an empty string.
    core::Run().RegVersionIndex = 3;
    const QString table = PhraseTable(m_sources, "10-11-999", "R");
    EXPECT_TRUE(table.startsWith("<table><tr><td width=\"80\">R phrases</td>"));
    EXPECT_TRUE(table.contains(">R11</td><td>Highly flammable</td>"));
    EXPECT_FALSE(table.contains("R999"));
    EXPECT_EQ(PhraseTable(m_sources, "999", "R"), QString());
}

TEST_F(StatementTables, PagesOfTheChemicalLawLinks)
{
    const QString codes = "H225 H319(~*~)";
    const QString classes = "Flam. Liq. 2;H225\nEye Irrit. 2;H319";
    // The link "list" gives the same page as the full P statement table, while "code+class" gives
    // a one-row page for that pair.
    EXPECT_EQ(StatementLinkPage(m_sources, "list", codes, classes), PStatementTable(m_sources, codes, classes, true));
    const QString one = StatementLinkPage(m_sources, "H225+Flam. Liq. 2", codes, classes);
    EXPECT_TRUE(one.startsWith("<html>"));
    EXPECT_EQ(one.count("<th>Prevention</th>"), 1);
    EXPECT_TRUE(one.contains("<tr><td>H225<br>(Flam. Liq. 2)</td><td>P210 - "));
    EXPECT_FALSE(one.contains("H319"));
    // A link without a class lists the statement's every precaution.
    EXPECT_TRUE(StatementLinkPage(m_sources, "H225", codes, classes).contains("<tr><td>H225<br></td><td>P210 - "));
}
