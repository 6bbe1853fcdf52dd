#include "viewers/regulations/agreementboxes.h"

#include <gtest/gtest.h>

using namespace regulations;

namespace {

const QString Page = QStringLiteral(
    "<p><a name=\"1.1.3.6.3\"></a>1.1.3.6.3 Table</p>\n<p>1.1.3.1 Private use</p>\n"
    "<p><b><a name=\"8.1.4\"></a>8.1.4</b></p><!--CV1START-->CV1<!--CV1END-->");

QString box(const char* id)
{
    return QStringLiteral("<div class=\"md_space\">&nbsp;</div><div class=\"md\"><a href=\"%1\">%1</a></div>")
        .arg(QString::fromLatin1(id));
}

}  // namespace

TEST(AgreementBoxesTest, BoxesStandInFrontOfTheirPlacesForSigningStates)
{
    const TAgreementBoxes boxes(
        {{"2011", "1.1", "M221", "", "1.1.3.6.3"},
         {"2011", "1.1", "M222", "", "1.1.3.6.3"},
         {"2011", "1.1", "M223", "1.1.3.1", ""},
         {"2011", "1.1", "M224", "CV1", ""},
         {"2011", "1.1", "M225", "", "8.1.4"},
         {"2011", "1.1", "M226", "9.9.9", ""},
         {"2011", "7.5", "M227", "1.1.3.1", ""}},
        {{"2011", "M221", "DE"}, {"2011", "M222", "DE"}, {"2011", "M223", "DE"}, {"2011", "M224", "DE"},
         {"2011", "M225", "DE"}, {"2011", "M226", "DE"}, {"2011", "M227", "DE"}, {"2011", "M222", "CZ"}});

    const QString de = boxes.Insert(Page, "2011", "1.1", "DE");
    // Two at one place stand in table order, each directly before the paragraph when inserted.
    EXPECT_TRUE(de.startsWith(box("M221") + box("M222") + "<p><a name=\"1.1.3.6.3\">"));
    EXPECT_TRUE(de.contains(box("M223") + "<p>1.1.3.1"));
    EXPECT_TRUE(de.contains(box("M224") + "<!--CV1START-->"));
    EXPECT_TRUE(de.contains(box("M225") + "<p><b><a name=\"8.1.4\">"));
    // A place not on the page, and a place of another page, get none.
    EXPECT_FALSE(de.contains("M226"));
    EXPECT_FALSE(de.contains("M227"));

    // Only the agreements the language's state signed.
    const QString cz = boxes.Insert(Page, "2011", "1.1", "CZ");
    EXPECT_EQ(cz, box("M222") + Page);
    // Rail pages get none: the agreement rows are road rows.
    EXPECT_EQ(boxes.Insert(Page, "2011R", "1.1", "DE"), Page);
}
