/*
 * Checks functions that build the check list's item menus and help pages without a database.
 * ItemMenuEntries is checked per item number, together with ItemParagraph, the
 * forbidden-substances page, the way-of-carriage page, the training picture and the risk-category
 * page. Text lookups are lambdas that return their key, or "section/key", so a page can be
 * searched for the keys it used. Menu entries are flattened by describe() into one string each for
 * comparison.
 */
#include "checks/chlmenus.h"
#include "checks/chlpages.h"

#include <gtest/gtest.h>

using namespace checks;

namespace {

// Fills only the item number, UN number and nr of a row; other fields keep their defaults.
TChlItem row(int item, const char* un, const char* nr = "")
{
    TChlItem r;
    r.item = item;
    r.cislo = un;
    r.nr = nr;
    return r;
}

// "key(args)#tag" per entry, "-" marking an entry whose window is not there yet.
QStringList describe(const std::vector<TChlMenuEntry>& entries)
{
    QStringList out;
    for (const TChlMenuEntry& e : entries)
        out << QString("%1(%2)#%3%4").arg(e.captionKey, e.captionArgs.join(',')).arg(e.tag).arg(CommandAvailable(e.command) ? "" : "-");
    return out;
}

}  // namespace

TEST(ChlItemMenus, OfferTheirEntriesForTheSubstancesOfTheCheckList)
{
    // Item numbers 1 and 3 rather than 1 and 2, so the tags show that per-row entries carry the
    // row's own item number.
    const std::vector<TChlItem> two{row(1, "1203"), row(3, "1005")};
    // Only 1005 has an agreement (M220), so item 15 gets a single SMDRelation entry.
    const TAgreementsOf agreements = [](const TChlItem& r) {
        return r.cislo == "1005" ? std::vector<TAgreementRef>{{"M220", "1005"}} : std::vector<TAgreementRef>{};
    };
    struct Case {
        int item;
        std::vector<TChlItem> rows;
        QStringList entries;
    };
    // Per-row entries appear once for each row, and with no rows they are absent, as items 19 and
    // 20 show. Item 39 always lists three risk categories tagged 1 to 3, and item 18 has a single
    // entry without the ADR reference.
    const Case cases[] = {
        {13, two, {"SReferToADR()#13", "SViewWB()#13-", "SViewNWB()#13-", "SEditWB()#13-"}},
        {14, {}, {"SReferToADR()#14", "SViewPPPN()#14"}},
        {15, two, {"SReferToADR()#15", "SMDList()#15-", "SMDRelation(M220,1005)#15-"}},
        {16, {}, {"SReferToADR()#16", "SViewOSV()#16"}},
        {17, {}, {"SReferToADR()#17", "SPoint17Item2()#17"}},
        {18, two, {"SPoint18Item1()#18"}},
        {19, two, {"(1203)#1-", "(1005)#3-"}},
        {19, {}, {}},
        {20, two, {"SPoint20Item1(1203)#1", "SPoint20Item1(1005)#3"}},
        {20, {}, {}},
        {21, two, {"SReferToADR()#21", "SPoint21Item1()#21-"}},
        {22, two, {"SReferToADR()#22"}},
        {26, two, {"SReferToADR()#26", "(1203)#1-", "(1005)#3-"}},
        {27, {}, {"SReferToADR()#27"}},
        {28, two, {"SReferToADR()#28", "SAddEquipFor(1203)#1", "SAddEquipFor(1005)#3"}},
        {30, {}, {"SReferToADR()#30"}},
        {31, two, {"SReferToADR()#31"}},
        {39, two, {"SRiskCat1Title()#1", "SRiskCat2Title()#2", "SRiskCat3Title()#3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(ItemMenuEntries(c.item, c.rows, agreements)), c.entries) << c.item;
    // The agreement entry's hint holds the agreement name.
    EXPECT_EQ(ItemMenuEntries(15, two, agreements)[2].hint, "M220");
    EXPECT_EQ(ItemParagraph(13), "5.4");
    EXPECT_EQ(ItemParagraph(17), "8.2.2.8");
    EXPECT_EQ(ItemParagraph(31), "8.1.4");
    // Item 18 has no paragraph and gives an empty string.
    EXPECT_EQ(ItemParagraph(18), "");
}

TEST(ChlPages, ForbiddenSubstancesMarkThoseOfTheCheckList)
{
    // Each forbidden number gets a row whose name is wrapped in angle brackets, so the page shows
    // whether names are escaped.
    std::vector<TForbiddenRow> rows;
    for (const QString& un : ForbiddenSubstanceNumbers)
        rows.push_back({un, "<" + un + ">", "1", "1.1"});
    // Only 3097 counts as on the check list, so exactly one of the 16 rows carries the highlight
    // colour.
    const QString page = ForbiddenSubstancesPage(rows, [](const QString& un) { return un == "3097"; },
                                                 [](const QString& key, const QString& section) { return section + "/" + key; });
    EXPECT_EQ(ForbiddenSubstanceNumbers.size(), 16);
    EXPECT_EQ(page.count("<tr"), 16);
    EXPECT_EQ(page.count("<tr style=\"background-color: #ffdddd;\"><td>3097</td>"), 1);
    EXPECT_EQ(page.count("#ffdddd"), 1);
    EXPECT_TRUE(page.contains("<td>&lt;0020&gt;</td>")) << "names are text, not markup";
    EXPECT_TRUE(page.contains("<caption>main/SListTransportDeny</caption>"));
    EXPECT_TRUE(page.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\""));
}

TEST(ChlPages, WaysOfCarriageFollowTheSubstanceColumns)
{
    // Texts come back as their keys, so a way of carriage is found as its key followed by "<br
    // />".
    const TChlText text = [](const QString& key, const QString&) { return key; };
    struct Case {
        TChlSubstance s;
        QStringList lines;
    };
    // Only P001 gives lump carriage alone; with T4, LGBF and VC1 filled, free, tank and tank-free
    // lines are added. The class-2 rows also get the tank battery, the rows without P001 lack lump
    // carriage, and the false flag gives no lines, though the heading is still checked below.
    const Case cases[] = {
        {{true, "3", "3", "P001", "", "", "", ""}, {"SCarLump"}},
        {{true, "3", "3", "P001", "T4", "LGBF", "VC1", "33"}, {"SCarLump", "SCarFree", "SCarTank", "SCarTankFree"}},
        {{true, "2", "2.3+8", "P200", "T50", "PxBN(M)", "", "268"}, {"SCarLump", "SCarTank", "SCarTankFree", "SCarTankBat"}},
        {{true, "3", "3", "", "", "RxBN(M)", "", "223"}, {"SCarTank"}},
        {{true, "2", "2.1", "", "", "RxBN(M)", "", "223"}, {"SCarTank", "SCarTankBat"}},
        {{false, "3", "3", "P001", "", "", "", ""}, {}},
    };
    for (const Case& c : cases) {
        const QString page = WayOfCarriagePage(c.s, text);
        QStringList lines;
        for (const char* key : {"SCarLump", "SCarFree", "SCarTank", "SCarTankFree", "SCarTankBat"})
            if (page.contains(QString(key) + "<br />"))
                lines << key;
        EXPECT_EQ(lines, c.lines) << c.s.p12.toStdString() << " " << c.s.p3a.toStdString();
        EXPECT_TRUE(page.contains("<h3>SWayOfTransport</h3>"));
    }
}

TEST(ChlPages, TrainingCertificateOfTheYear)
{
    // Backslashes become slashes and "images/" is appended without doubling a trailing slash;
    // argument 4 picks the year-suffixed picture and 3 the plain one.
    EXPECT_EQ(TrainingPicturePage("C:\\Velmar", 4), "<img src=\"C:/Velmar/images/cl17image1_2011.png\" />");
    EXPECT_EQ(TrainingPicturePage("/opt/velmar/", 3), "<img src=\"/opt/velmar/images/cl17image1.png\" />");
    EXPECT_TRUE(RiskCategoryPage(2, [](const QString& key, const QString&) { return key; }).contains("<body>SRiskCat2</body>"));
}
