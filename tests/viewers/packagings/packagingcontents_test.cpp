/*
 * Checks the packaging contents outlines and how they are loaded. Each language's resource holds
 * group lines and tab-indented code lines; readOutline splits one into group texts and the codes
 * that ContentsCode takes from the code lines. Every language must list the same 106 codes in the
 * same order, each from its own file. LoadContents fills a tag tree from an outline, taking the
 * English one for a language that has none, and leaves it expanded with its first node selected.
 */
#include "viewers/packagings/packagingcontents.h"

#include "controls/tagtreeview.h"
#include "core/config.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace packagings;

namespace {

struct Outline {
    QStringList groups;
    QStringList codes;
};

Outline readOutline(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    Outline outline;
    // SkipEmptyParts drops blank lines and the empty piece after a final newline, so neither
    // counts as a group.
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
        // A leading tab marks a code line; mid(1) removes it before ContentsCode reads the
        // bracketed code.
        if (line.startsWith('\t'))
            outline.codes << ContentsCode(line.mid(1));
        else
            outline.groups << line;
    }
    return outline;
}

}  // namespace

TEST(PackagingContentsTest, EveryLanguageListsTheSame106CodesInGroups)
{
    const Outline english = readOutline(ContentsResource("EN"));
    EXPECT_EQ(english.groups.size(), 34);
    ASSERT_EQ(english.codes.size(), 106);
    EXPECT_EQ(english.codes.first(), "1A1");
    EXPECT_EQ(english.codes.last(), "51M");
    // The set being as large as the list shows that no code is listed twice.
    EXPECT_EQ(QSet<QString>(english.codes.begin(), english.codes.end()).size(), 106);
    for (const char* language : {"CZ", "DE", "SK", "PL"}) {
        const QString path = ContentsResource(language);
        // Each language must have a file of its own rather than the English one it falls back to.
        EXPECT_NE(path, ContentsResource("EN")) << language;
        EXPECT_EQ(readOutline(path).codes, english.codes) << language;
    }
}

TEST(PackagingContentsTest, LanguageWithoutOutlineTakesTheEnglishOne)
{
    controls::TTagTreeView tree;
    // An empty language name also takes the English outline.
    for (const char* language : {"FR", "HU", ""}) {
        LoadContents(tree, language);
        ASSERT_GT(tree.topLevelItemCount(), 0) << language;
        EXPECT_EQ(controls::TCustomTagTreeView::node(tree.topLevelItem(0))->Text(), "<b>Steel drums</b>") << language;
    }
    // Loaded expanded, its first node selected.
    LoadContents(tree, "CZ");
    EXPECT_EQ(tree.Selected(), controls::TCustomTagTreeView::node(tree.topLevelItem(0)));
    EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), "[1A1] s neodnímatelným víkem");
}

TEST(PackagingContentsTest, CodeOfACodeLine)
{
    EXPECT_EQ(ContentsCode("[31HZ1] composite"), "31HZ1");
    EXPECT_EQ(ContentsCode("[4G]"), "4G");
    EXPECT_EQ(ContentsCode("<b>Steel drums</b>"), "");
    // A bracket that is never closed gives no code, like a group line.
    EXPECT_EQ(ContentsCode("[broken"), "");
}
