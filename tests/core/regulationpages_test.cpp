/*
 * Checks the HTML page builders against the sample LANG table: the excepted-quantity table as a
 * fragment or a whole page, the equipment page chosen from hazard labels, and the limited-quantity
 * table. The builders read the process-wide run state, so each test sets Run().ProgramDir, and
 * RegulationSetIndex where it matters, before building. That state outlives a test, so the
 * dotted-folder test puts ProgramDir back at its end.
 */
#include "core/config.h"
#include "core/regulationpages.h"
#include "core/runstate.h"
#include "core/specialfolders.h"

#include "tests/support/sampledb.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// Each test opens its own copy of the sample table with the NAME index set, which is how the
// builders receive it.
std::unique_ptr<platform::TTable> lang()
{
    auto table = testutil::openSampleTable("LANG.dbf");
    table->SetIndexName("NAME");
    return table;
}

}  // namespace

TEST(RegulationPages, ExceptedQuantityTable)
{
    auto texts = lang();
    // An empty fourth argument and false give a bare fragment. There are two rows: the header row
    // and the one row for E0.
    const QString e0 = ExceptedQuantityTable(*texts, "EN", "E0", {}, false);
    EXPECT_EQ(e0.count("<tr>"), 2);
    EXPECT_TRUE(e0.contains("<td align=\"center\">E0</td><td align=\"center\">not permitted</td>"
                            "<td align=\"center\">not permitted</td>"));
    EXPECT_TRUE(e0.startsWith("<div class=\"line\"><table ><tr><th>Code</th>"));

    // An empty code lists every row: the header plus six code rows, seven "<tr>" in all.
    const QString all = ExceptedQuantityTable(*texts, "CZ", {}, {}, false);
    EXPECT_EQ(all.count("<tr>"), 7);
    EXPECT_TRUE(all.contains("<td align=\"center\">E4</td><td align=\"center\">1</td><td align=\"center\">500</td>"));
    // An unknown code shows E0.
    EXPECT_TRUE(ExceptedQuantityTable(*texts, "CZ", "X9", {}, false).contains(">E0<"));

    // A whole page links its stylesheet from the program folder, so that folder must be set first.
    core::Run().ProgramDir = "/opt/velmar/";
    // With true the table is wrapped in html, head and body. The tail text goes just before the
    // closing body tag.
    const QString page = ExceptedQuantityTable(*texts, "EN", "E2", "<p>tail</p>", true);
    EXPECT_TRUE(page.startsWith("<html><head><title>Tunnels</title><link rel=\"stylesheet\" type=\"text/css\" "
                                "href=\"/opt/velmar/adr2009.css\""));
    EXPECT_TRUE(page.endsWith("<p>tail</p></body></html>"));
}

TEST(RegulationPages, EquipmentFollowsTheLabelsOfTheLoad)
{
    auto texts = lang();
    core::Run().ProgramDir = "/opt/velmar/";
    // One load per case, with the pictures its labels should bring onto the page.
    struct Case {
        QStringList labels;
        bool eyeRinsing;
        bool escapeMask;
        bool shovel;
    } cases[] = {
        {{"2.1"}, false, false, false},
        {{"2.1", "3"}, true, false, true},
        {{"6.1"}, true, true, false},
        {{"2.3", "8"}, true, true, true},
        {{"1.4"}, false, false, false},
        {{"5.1"}, true, false, false},
    };
    for (const Case& c : cases) {
        // On failure the trace names the load, for example "2.1+3".
        SCOPED_TRACE(c.labels.join('+').toStdString());
        const QString page = BuildEquipmentPage(c.labels, *texts, "EN");
        EXPECT_EQ(page.contains("ocni_sprcha.jpg"), c.eyeRinsing);
        EXPECT_EQ(page.contains("o99018.jpg"), c.escapeMask);
        // The shovel counts only when all three pictures are there, one of them at width 100.
        EXPECT_EQ(page.contains("p99015.jpg") && page.contains("p99017.jpg\" width=\"100\"") &&
                      page.contains("p99016.jpg"),
                  c.shovel);
        // The heading shows exactly when some extra item (mask or shovel) is expected.
        EXPECT_EQ(page.contains("Additional equipment"), c.escapeMask || c.shovel);
        EXPECT_TRUE(page.contains("<img src=\"/opt/velmar/images/p99105.gif\">"));
        EXPECT_TRUE(page.contains("<title>Vehicle equipment</title>"));
        // No template placeholder or printf marker may be left unfilled in any page.
        EXPECT_FALSE(page.contains("{--"));
        EXPECT_FALSE(page.contains("%s"));
        EXPECT_TRUE(page.contains("max-width: 100%;"));
    }
}

TEST(RegulationPages, LimitedQuantityRules)
{
    auto texts = lang();
    core::Run().ProgramDir = "/opt/velmar/";
    // Index 1 selects the rule set whose output mentions "New RID rules" and the wagon picture.
    // The test calls it rail.
    core::Run().RegulationSetIndex = 1;
    // A quantity of "0" gives the not-permitted sentence instead of the picture, and the table
    // ends with no closing div.
    const QString denied = LimitedQuantityTable(*texts, "0", true, "EN");
    EXPECT_TRUE(denied.contains("Carriage in limited quantities is not permitted."));
    EXPECT_TRUE(denied.endsWith("</table><br/>"));
    EXPECT_FALSE(denied.contains("3.4.7.gif"));
    EXPECT_TRUE(denied.contains("New RID rules"));

    // The row repeats the given quantity beside the fixed 30 kg and 20 kg limits.
    const QString rail = LimitedQuantityTable(*texts, "1 L", true, "EN");
    EXPECT_TRUE(rail.contains("<tr><td>1 L</td><td>30 kg</td><td>1 L</td><td>20 kg</td></tr>"));
    EXPECT_TRUE(rail.contains("/opt/velmar/images/vag_kusovka_lq.jpg"));
    EXPECT_TRUE(rail.contains("A wagon carrying packages"));
    EXPECT_TRUE(rail.contains("celpadding=\"0\""));

    core::Run().RegulationSetIndex = 0;
    // Back on set 0, false leaves out the kus_2011.jpg picture and the red header. That output
    // closes a div after the table.
    const QString road = LimitedQuantityTable(*texts, "5 kg", false, "CZ");
    EXPECT_FALSE(road.contains("<th style=\"color: red;\">"));
    EXPECT_FALSE(road.contains("kus_2011.jpg"));
    EXPECT_TRUE(road.endsWith("</table></div><br/>"));
    EXPECT_TRUE(LimitedQuantityTable(*texts, "5 kg", true, "CZ").contains("/opt/velmar/images/kus_2011.jpg"));
}

TEST(RegulationPages, AProgramFolderWithADottedNumberIsNotLinked)
{
    auto texts = lang();
    // Dots in the folder name must not stop the path from being written in full into links and
    // image sources.
    core::Run().ProgramDir = "/opt/velmar-1.2.3/";
    const QString pages[] = {ExceptedQuantityTable(*texts, "EN", "E2", {}, true),
                             BuildEquipmentPage({"3"}, *texts, "EN")};
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains("href=\"/opt/velmar-1.2.3/adr2009.css\"")) << page.left(300).toStdString();
        // The images placeholder must be replaced, not left in the page.
        EXPECT_FALSE(page.contains("{images_path}"));
    }
    EXPECT_TRUE(pages[1].contains("<img src=\"/opt/velmar-1.2.3/images/p99105.gif\">"));
    // ProgramDir lives in shared run state, so it is restored for the tests that follow.
    core::Run().ProgramDir = "/opt/velmar/";
}
