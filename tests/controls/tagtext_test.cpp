/*
 * Tests layoutTagText, which splits text with simple HTML-like tags into pieces carrying a font
 * and a gap flag, and the tag attribute and colour parsers it relies on. describe prints each
 * piece as its text followed by markers for the font properties that differ from kBase, and a "+4"
 * when the gap flag is set. Each case is thus one line of input and one line of expected output.
 */
#include "controls/tagtext.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

// kBase is the font every piece starts from, and kLink is the colour expected on link pieces.
const TagFont kBase{"Arial", Qt::black};
const QColor kLink(Qt::blue);

// Pieces written as text|gap with a marker for the font: * bold, / italic, _ underline, @ link colour.
QString describe(const QList<TagPiece>& pieces)
{
    // Pieces are joined with single spaces, so any spacing inside a piece's own text shows up next
    // to that separator.
    QStringList out;
    for (const TagPiece& p : pieces) {
        QString s = p.text;
        if (p.font.bold)
            s += u'*';
        if (p.font.italic)
            s += u'/';
        if (p.font.underline)
            s += u'_';
        if (p.font.color == kLink)
            s += u'@';
        if (p.font.face != kBase.face)
            s += u'[' + p.font.face + u']';
        if (p.font.color != kBase.color && p.font.color != kLink)
            s += u'{' + p.font.color.name() + u'}';
        // "+4" is only the printed marker for a set gap flag.
        if (p.gap)
            s += QStringLiteral("+4");
        out << s;
    }
    return out.join(u' ');
}

}  // namespace

TEST(TagText, PiecesAndTags)
{
    struct Case {
        const char* text;
        const char* pieces;
    };
    // Each case pairs tagged input with the describe form of the pieces layoutTagText should
    // produce from kBase and kLink.
    const Case cases[] = {
        {"<b>Dohoda</b> M 250", "Dohoda* +4 M+4 250"},
        {"<B>Dohoda</B>", "Dohoda*"},
        {"ADR, RID", "ADR, +4 RID"},
        {"a&b a\\b", "a b+4 a b"},                       // dropped, no gap: the letters touch
        {"x<a href=\"1.1.3\">odst. 1.1.3, b</a> y", "x odst. 1.1.3, b_@ +4 y"},
        {"<i>k</i></a>m", "k/ m"},                        // /a without a link changes nothing
        {"<u>p</u><br>q", "p_ q"},                        // unknown tags vanish without a gap
        {"<b><b>t</b>u", "t* u"},                         // style tags do not nest
        {"Je to? Ano!", "Je+4 to? +4 Ano!"},
        {"<font color=\"#FF0000\">r</font>s", "r{#ff0000} s"},
        {"<font color=\"255\">r</font>", "r{#ff0000}"},
        {"<font COLOR= red>r</font>", "r{#ff0000}"},
        {"<font color=red>r</font>", "r"},                // the value is read without its first letter
        {"<font face=\"Courier\">c</font>d", "c[Courier] d"},
        {"</font>z", "z"},
    };
    // fromUtf8 keeps the Czech letters in the inputs and expectations intact.
    for (const Case& c : cases)
        EXPECT_EQ(describe(layoutTagText(QString::fromUtf8(c.text), kBase, kLink)), QString::fromUtf8(c.pieces))
            << c.text;
}

TEST(TagText, AttributeAndColourValues)
{
    // Values may be in single or double quotes, and the attribute name matches regardless of case.
    EXPECT_EQ(tagAttributeValue("face='Times New' color=\"#00FF00\"", "FACE"), "Times New");
    // An unclosed quote still yields the value up to the end of the text.
    EXPECT_EQ(tagAttributeValue("color=\"#00FF00", "COLOR"), "#00FF00");
    EXPECT_EQ(tagAttributeValue("size=2", "COLOR"), "");
    // A name without "=" gives no value.
    EXPECT_EQ(tagAttributeValue("color", "COLOR"), "");

    // A "#" hex colour comes back with its first and last byte pairs swapped: #FF0000 gives
    // 0x0000FF and #123456 gives 0x563412.
    EXPECT_EQ(tagColorValue("#FF0000"), 0x0000FF);
    EXPECT_EQ(tagColorValue("#123456"), 0x563412);
    // Decimal text is taken as the number itself, and "12px" yields its leading digits, 12.
    EXPECT_EQ(tagColorValue("16711680"), 0xFF0000);
    EXPECT_EQ(tagColorValue("12px"), 12);
    // A known colour name gives its value in the same swapped order, while an unknown name, empty
    // text or bad hex gives -1.
    EXPECT_EQ(tagColorValue("Blue"), 0xFF0000);
    EXPECT_EQ(tagColorValue("navy"), -1);
    EXPECT_EQ(tagColorValue(""), -1);
    EXPECT_EQ(tagColorValue("#zz"), -1);

    // Open font tags beyond the limit are ignored.
    QString deep;
    // Faces F0 to F(kMaxFontTags+4) are opened. The last piece having F99 means tags past the
    // first kMaxFontTags were dropped, so this check assumes kMaxFontTags is 100.
    for (int i = 0; i < kMaxFontTags + 5; ++i)
        deep += "<font face=\"F" + QString::number(i) + "\">";
    EXPECT_EQ(layoutTagText(deep + "x", kBase, kLink).last().font.face, "F99");
}
