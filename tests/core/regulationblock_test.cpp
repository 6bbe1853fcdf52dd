/*
 * Tests ReplaceImagesDir, which fills the {images_dir} placeholder with a folder written with
 * forward slashes. It also tests RegulationBlock, which cuts the text of a named block out of a
 * page from between its START and END comment markers. Unless bodyOnly is set, the result keeps
 * the page's head up to <body> and ends with </body></html>. The heading flag adds a <strong>
 * title, and the paragraph flag adds a <p> wrapper.
 */
#include "core/regulationblock.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

const QString kPage = QStringLiteral(
    "<html><head><title>7.5</title></head><body>\n"
    "<p>7.5.2.1</p><!--7.5.2.1/1START-->Except for explosives.<!--7.5.2.1/1END-->"
    "<!--7.5.2.1/2START-->Only in a closed cargo transport unit."
    "</body></html>");

}  // namespace

TEST(ReplaceImagesDir, WritesTheProgramFolderWithSlashes)
{
    const QString text = QStringLiteral("<img src=\"{images_dir}images/z3.gif\"><img src=\"{images_dir}x.gif\">");
    // A slash is added after a folder that lacks one and is not doubled after a folder that
    // already ends in a separator.
    EXPECT_EQ(ReplaceImagesDir(text, QStringLiteral("/opt/velmar")),
              QStringLiteral("<img src=\"/opt/velmar/images/z3.gif\"><img src=\"/opt/velmar/x.gif\">"));
    EXPECT_EQ(ReplaceImagesDir(QStringLiteral("{images_dir}"), QStringLiteral("C:\\Velmar\\")),
              QStringLiteral("C:/Velmar/"));
}

TEST(RegulationBlock, FramesAndFlags)
{
    const QString head = QStringLiteral("<html><head><title>7.5</title></head><body>\n");
    struct Case {
        const char* name;
        QString block;
        bool bodyOnly, heading, paragraph;
        QString expected;
    };
    const Case cases[] = {
        {"framed", QStringLiteral("7.5.2.1/1"), false, false, true,
         head + "<p>Except for explosives.</p></body></html>"},
        {"bare with heading", QStringLiteral("7.5.2.1/1"), true, true, false,
         QStringLiteral("<strong>7.5.2.1/1</strong><br>Except for explosives.")},
        {"missing end marker: empty block, frame kept", QStringLiteral("7.5.2.1/2"), false, false, true,
         head + "<p></p></body></html>"},
        {"block the page lacks", QStringLiteral("7.5.2.1/D"), false, true, false,
         head + "<strong>7.5.2.1/D</strong><br></body></html>"},
        {"block the page lacks, bare, no flags", QStringLiteral("7.5.2.1/D"), true, false, false, QString()},
        {"no block name: the whole page", QString(), false, true, true, kPage},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegulationBlock(kPage, c.block, c.bodyOnly, c.heading, c.paragraph), c.expected) << c.name;

    // An empty page gives empty text whatever the flags.
    EXPECT_EQ(RegulationBlock(QString(), QStringLiteral("7.5.2.1/1"), false, true, true), QString());
    // A page without a body gets no head rather than a stray piece of its first line.
    EXPECT_EQ(RegulationBlock(QStringLiteral("<!--aSTART-->x<!--aEND-->"), QStringLiteral("a"), false, false, false),
              QStringLiteral("x</body></html>"));
}
