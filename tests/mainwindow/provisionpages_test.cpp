/*
 * Tests `BuildProvisionPage`, which turns a button and its provision codes into an HTML page,
 * along with `SplitProvisionCodes`, `ReadProvisionCodes` and `IsBlankPage`. The fixture writes a
 * small zu.dbf into a temporary directory and opens the sample ODKAZY and LANG tables. It sets the
 * shared run state to language 1, regulation set 0 and version index 3, and each page is built
 * from these tables with the fixture's cipher. Some tests raise the version index to 4 to reach
 * texts that zu.dbf lacks.
 */
#include "core/cipher.h"
#include "core/config.h"
#include "core/datapassphrase.h"
#include "core/runstate.h"
#include "mainwindow/provisionpages.h"
#include "platform/db/ttable.h"

#include "tests/support/dbfixture.h"
#include "tests/support/sampledb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mainwindow;
using platform::DbfFieldType;

namespace {

class ProvisionPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cipher key is set before any page is built, because the page builder receives this
        // cipher manager.
        m_cipher.InitKey(core::DefaultDataPassPhrase());
        // PP4 appears twice with LINK values P001 and P200, so a test can check that the packing
        // instruction picks the matching row.
        dbfixture::makeTable(
            m_dir.path(), "zu.dbf",
            {{"VERSION", DbfFieldType::Character, 5}, {"ID", DbfFieldType::Character, 10},
             {"LINK", DbfFieldType::Character, 10}, {"CZ", DbfFieldType::Character, 40},
             {"EN", DbfFieldType::Character, 40}},
            {{"ID", "VERSION+ID", {}, false, false}},
            {{"2009", "MP19", {}, "cz MP19", "en MP19"},
             {"2009", "S1_6", {}, "cz S1_6", "en S1_6"},
             {"2009", "S1", {}, "cz S1", "en S1"},
             {"2009", "S15", {}, "cz S15", "en S15"},
             {"2009", "TU15", {}, "cz TU15", "en TU15"},
             {"2009", "PP4", "P001", "cz PP4 P001", "en PP4 P001"},
             {"2009", "PP4", "P200", "cz PP4 P200", "en PP4 P200"}});
        // The database name is the directory and the table name the file; the index is chosen
        // before `Open`.
        m_zu.SetDatabaseName(m_dir.path());
        m_zu.SetTableName("zu.dbf");
        m_zu.SetIndexName("ID");
        m_zu.Open();
        m_odkazy = testutil::openSampleTable("ODKAZY.DBF");
        m_lang = testutil::openSampleTable("LANG.dbf");
        m_lang->SetIndexName("NAME");
        // This run state is global. TearDown puts `LanguageIndex` and `RegVersionIndex` back to 0
        // and 4 so later tests start from those values.
        core::Run().LanguageIndex = 1;
        core::Run().RegulationSetIndex = 0;
        core::Run().RegVersionIndex = 3;
    }
    void TearDown() override
    {
        core::Run().LanguageIndex = 0;
        core::Run().RegVersionIndex = 4;
    }

    TProvisionPage page(TProvisionButton button, const TProvisionCodes& codes)
    {
        return BuildProvisionPage(button, codes, m_zu, *m_odkazy, *m_lang, m_cipher);
    }

    QTemporaryDir m_dir;
    core::TCipherManager m_cipher;
    platform::TTable m_zu;
    std::unique_ptr<platform::TTable> m_odkazy;
    std::unique_ptr<platform::TTable> m_lang;
};

}  // namespace

TEST_F(ProvisionPages, SupervisionOfVehicles)
{
    TProvisionCodes explosive;
    explosive.substanceClass = "1";
    explosive.operation = {"S1"};
    // The DNV page for class 1 with S1 shows the S1_6 text and asks for the supervision text to be
    // appended.
    const TProvisionPage first = page(TProvisionButton::DNV, explosive);
    EXPECT_TRUE(first.appendSupervision);
    EXPECT_EQ(first.body, "<p>en S1_6</p>");

    TProvisionCodes liquid;
    liquid.substanceClass = "3";
    liquid.operation = {"S1", "S15"};
    // With S1 and S15 in class 3, only one code's text reaches the DNV page, here S15.
    EXPECT_EQ(page(TProvisionButton::DNV, liquid).body, "<p>en S15</p>");
    // The operation button shows every code with its heading.
    const QString operation = page(TProvisionButton::ZUPP, liquid).body;
    EXPECT_TRUE(operation.contains("<strong>S1</strong><br>en S1"));
    EXPECT_TRUE(operation.contains("<strong>S15</strong><br>en S15"));
    EXPECT_FALSE(page(TProvisionButton::ZUPP, liquid).appendSupervision);
}

TEST_F(ProvisionPages, MixedPackingByYear)
{
    TProvisionCodes codes;
    codes.mixedPacking = {"MP19"};
    // At version index 3 the MP19 text comes from zu.dbf with its code as a heading.
    const QString y2009 = page(TProvisionButton::UOSB, codes).body;
    EXPECT_TRUE(y2009.contains("<strong>MP19</strong><br>en MP19")) << y2009.toStdString();

    core::Run().RegVersionIndex = 4;
    // At version index 4 the page holds a fixed sentence instead, with no MP20 text and no html
    // wrapper.
    const QString y2011 = page(TProvisionButton::UOSB, codes).body;
    EXPECT_TRUE(y2011.contains("may be packed together with goods of the same class")) << y2011.toStdString();
    EXPECT_FALSE(y2011.contains("MP20"));
    EXPECT_FALSE(y2011.contains("<html>"));
}

TEST_F(ProvisionPages, TanksPackingAndLoading)
{
    TProvisionCodes codes;
    codes.tankProvisions = {"TU15"};
    const QString tanks = page(TProvisionButton::ZUPC, codes).body;
    // The tank page opens with a bold heading and ends with two line breaks after the last
    // paragraph.
    EXPECT_TRUE(tanks.startsWith("<b>Special provisions for the use of tanks (TU)</b><br><br><p><strong>TU15</strong>"))
        << tanks.toStdString();
    EXPECT_TRUE(tanks.endsWith("</p><br><br>"));

    codes.specialPacking = {"PP4"};
    codes.packingInstructions = {"P200"};
    // PP4 has two rows; the P200 packing instruction selects the P200 row and not the P001 row.
    EXPECT_TRUE(page(TProvisionButton::ZUPB, codes).body.contains("en PP4 P200"));
    EXPECT_FALSE(page(TProvisionButton::ZUPB, codes).body.contains("P001"));

    codes.substanceClass = "7";
    // For class 7 the ZUPB page is empty and only names paragraph 4.1.9.1.3.
    const TProvisionPage radioactive = page(TProvisionButton::ZUPB, codes);
    EXPECT_EQ(radioactive.regulationParagraph, "4.1.9.1.3");
    EXPECT_TRUE(radioactive.body.isEmpty());

    core::Run().RegVersionIndex = 4;
    codes.loading = {"CV1", "CV99"};
    const QString loading = page(TProvisionButton::NVMZU, codes).body;
    // The loading text at version index 4 is not in zu.dbf. ZvlUst has no special provisions here,
    // so its page is empty.
    EXPECT_TRUE(loading.contains("Loading and unloading in a public place")) << loading.toStdString();
    EXPECT_TRUE(page(TProvisionButton::ZvlUst, codes).body.isEmpty());
}

TEST(ProvisionCodes, ColumnsOfTheEntryInTheRegime)
{
    // Brackets are stripped from codes. Column 0 gives both codes, 1 gives only "363", and 2 gives
    // none. A list of 25 codes is cut to 20.
    EXPECT_EQ(SplitProvisionCodes(" [640K] 363 ", 0), (QStringList{"640K", "363"}));
    EXPECT_EQ(SplitProvisionCodes(" [640K] 363 ", 1), (QStringList{"363"}));
    EXPECT_EQ(SplitProvisionCodes(" [640K] 363 ", 2), QStringList{});
    QString many;
    for (int i = 0; i < 25; ++i)
        many += QString::number(600 + i) + " ";
    EXPECT_EQ(SplitProvisionCodes(many, 0).size(), 20);

    auto adr = testutil::openSampleTable("adr.DBF");
    adr->SetIndexName("CISLO");
    ASSERT_TRUE(adr->FindKey({"2011", "1203", ""}));
    const auto same = [](const QString& value) { return value; };
    // Reads the found ADR row for regime 0 at version index 4 through an identity translator.
    // Regime 2 yields no operation codes.
    const TProvisionCodes road = ReadProvisionCodes(*adr, 0, 4, same);
    EXPECT_EQ(road.substanceClass, "3");
    EXPECT_EQ(road.specialProvisions, (QStringList{"243", "534"}));
    EXPECT_EQ(road.packingInstructions, (QStringList{"P001", "IBC02", "R001"}));
    EXPECT_EQ(road.mixedPacking, QStringList{"MP19"});
    EXPECT_EQ(road.operation, (QStringList{"S2", "S20"}));
    EXPECT_EQ(ReadProvisionCodes(*adr, 2, 4, same).operation, QStringList{});

    ASSERT_TRUE(adr->FindKey({"2011", "0081", ""}));
    // For entry 0081, regime 0 gives CV loading codes and regime 1 gives CW codes.
    EXPECT_EQ(ReadProvisionCodes(*adr, 0, 4, same).loading, (QStringList{"CV1", "CV2", "CV3"}));
    EXPECT_EQ(ReadProvisionCodes(*adr, 1, 4, same).loading, (QStringList{"CW1", "CW2", "CW3"}));
}

TEST_F(ProvisionPages, CodesTheTablesLackGiveABlankPage)
{
    TProvisionCodes codes;
    codes.specialProvisions = {"999"};
    // Code 999 is absent from the tables, so the page is blank. Empty tags, spaces, `<br>` and
    // `&nbsp;` all count as blank.
    EXPECT_TRUE(IsBlankPage(page(TProvisionButton::ZvlUst, codes).body));
    codes.operation = {"S1"};
    EXPECT_FALSE(IsBlankPage(page(TProvisionButton::ZUPP, codes).body));
    for (const char* blank : {"", "<p></p>", "<p> <br> </p>", "<b></b>&nbsp;"})
        EXPECT_TRUE(IsBlankPage(blank)) << blank;
}
