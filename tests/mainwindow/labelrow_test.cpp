/*
 * Checks the water hazard state and the label row builder. Each test feeds inputs through the
 * helpers in the anonymous namespace. `build` turns a '+'-separated label string into a
 * `TLabelRowInput`. Its text lookup wraps keys in angle brackets, and its picture check rejects
 * only "z99.gif", so expected values show which caption keys were used and which labels had no
 * picture. The tests cover picture and code places, captions that depend on the year index, class
 * 1 overlays, shunting labels by regime, and the water hazard mark place.
 */
#include "mainwindow/labelrow.h"

#include <gtest/gtest.h>

using namespace mainwindow;

// Each row passes the chemical list, R phrases, UN number, WGK text and IMDG inputs to
// `WaterHazardState` and compares the four-field result. The table shows the same `SB19SpecLit`
// result for UN 3082, for a chemical list holding "N", and for R phrase strings that contain 50 in
// either punctuation style. A "P" token in the IMDG text gives `SB19SpecLit`, while "SP" gives
// `SB19Unknown`.
TEST(WaterHazard, PaneStateAndMark)
{
    struct Case {
        const char* un;
        QStringList chem;
        const char* rPhrases;
        const char* wgk;
        bool imdg;
        const char* imdgP4;
        TWaterHazard expected;
    } cases[] = {
        {"3082", {}, "", "", false, "", {true, true, "", "SB19SpecLit"}},
        {"1090", {}, "", "2", false, "", {false, true, "WGK2", "SB19WGK"}},
        {"1090", {}, "", "0", false, "", {false, false, "WGK0", "SB19No"}},
        {"1090", {}, "", "", false, "", {false, false, "", "SB19Unknown"}},
        {"1090", {"Xn", "N"}, "", "", false, "", {true, true, "", "SB19SpecLit"}},
        {"1005", {}, "10-23-34-50", "", false, "", {true, true, "", "SB19SpecLit"}},
        {"1005", {}, "+10++50/53+", "", false, "", {true, true, "", "SB19SpecLit"}},
        {"1091", {}, "", "0", false, "", {false, true, "", "SB19SpecLit"}},
        {"1017", {}, "", "", true, "5.1, 8, P", {false, true, "", "SB19SpecLit"}},
        {"1017", {}, "", "", true, "SP", {false, false, "", "SB19Unknown"}},
    };
    for (const Case& c : cases) {
        // Failure output carries the UN number and WGK text; rows that share both are told apart
        // only by their order.
        SCOPED_TRACE(std::string(c.un) + " " + c.wgk);
        EXPECT_EQ(WaterHazardState(c.chem, c.rPhrases, c.un, c.wgk, c.imdg, c.imdgP4), c.expected);
    }
}

namespace {

// Wraps a key in angle brackets, so "SBZ52old" comes back as "<SBZ52old>" and tests can see which
// key a caption used.
QString text(const QString& key)
{
    return "<" + key + ">";
}

// Every picture file exists except "z99.gif", so label "99" is the one label with no picture.
bool anyPicture(const QString& file)
{
    return file != "z99.gif";
}

// Collects each place's picture in place order, keeping empty places, so a five-place row always
// gives five entries.
QStringList pictures(const TLabelRow& row)
{
    QStringList out;
    for (const TLabelSlot& s : row.places)
        out << s.picture;
    return out;
}

QStringList codes(const TLabelRow& row)
{
    QStringList out;
    for (const TLabelSlot& s : row.places)
        out << s.code;
    return out;
}

// `labelsText` keeps the raw string, while `labelList` is split on '+' without empty parts, and
// the mark is appended as one more label. For example, `build("9", ..., "77")` gives the list
// {"9", "77"} but the text "9". The defaults are class "3", regime 0 and year index 4.
TLabelRow build(const QString& labels, const QString& cls = "3", const QString& classCode = {}, int regime = 0,
                int yearIndex = 4, bool environment = false, const QString& mark = {})
{
    TLabelRowInput input;
    input.labelsText = labels;
    input.labelList = (mark.isEmpty() ? labels : labels + "+" + mark).split('+', Qt::SkipEmptyParts);
    input.substanceClass = cls;
    input.firstClassCode = classCode;
    input.regime = regime;
    input.yearIndex = yearIndex;
    input.environmentHazard = environment;
    return BuildLabelRow(input, text, anyPicture);
}

}  // namespace

TEST(LabelRow, PicturesAndCodes)
{
    // The picture name drops dots and parentheses, and a second argument of 1 adds '+', so "13"
    // becomes "z13+.gif".
    EXPECT_EQ(LabelPictureName("6.1", 0), "z61.gif");
    EXPECT_EQ(LabelPictureName("(1.4)", 0), "z14.gif");
    EXPECT_EQ(LabelPictureName("13", 1), "z13+.gif");
    EXPECT_EQ(LabelPictureName("52_new", 0), "z52_new.gif");

    // Unused places hold empty pictures and codes, and `shown` marks which places carry a label.
    const TLabelRow row = build("3+6.1");
    EXPECT_EQ(pictures(row), (QStringList{"z3.gif", "z61.gif", "", "", ""}));
    EXPECT_EQ(codes(row), (QStringList{"3", "6.1", "", "", ""}));
    EXPECT_EQ(row.pictures[1], "z61.gif");
    EXPECT_TRUE(row.shown[1]);
    EXPECT_FALSE(row.shown[2]);

    // For class 4.1, the whole label string stays as one code in the first place, while the
    // pictures are split over two places.
    EXPECT_EQ(codes(build("4.1+1", "4.1")), (QStringList{"4.1+1", "", "", "", ""}));
    EXPECT_EQ(pictures(build("4.1+1", "4.1")), (QStringList{"z41.gif", "z1.gif", "", "", ""}));

    // Only five places; a label without a picture leaves its place empty and is not kept.
    const TLabelRow crowded = build("2.3+5.1+99+8+3+9");
    EXPECT_EQ(pictures(crowded), (QStringList{"z23.gif", "z51.gif", "", "z8.gif", "z3.gif"}));
    // `row.pictures` skips the empty place, so its index 2 holds the fourth place's picture; label
    // 9, sixth in the list, appears nowhere.
    EXPECT_EQ(crowded.pictures[2], "z8.gif");
}

TEST(LabelRow, OrganicPeroxideLabelBefore2011)
{
    // At year index 3 the older z52.gif picture comes before z52_new.gif, and each gets its own
    // visible caption. At year index 4 only the new picture is shown, with no caption.
    const TLabelRow old = build("5.2+1", "5.2", "P1", 0, 3);
    EXPECT_EQ(pictures(old), (QStringList{"z52.gif", "z52_new.gif", "z1.gif", "", ""}));
    EXPECT_EQ(old.places[0].caption, "<SBZ52old>");
    EXPECT_EQ(old.places[1].caption, "<SBZ52new>");
    EXPECT_TRUE(old.places[0].captionVisible);
    EXPECT_TRUE(old.places[1].captionVisible);
    // The new label is not a picture of the vehicle marking before 2011.
    EXPECT_EQ(old.pictures[1], "z1.gif");

    const TLabelRow current = build("5.2+1", "5.2", "P1", 0, 4);
    EXPECT_EQ(pictures(current), (QStringList{"z52_new.gif", "z1.gif", "", "", ""}));
    EXPECT_EQ(current.places[0].caption, QString());
    // The codes collapse into "5.2+1" in the first place, as in the 4.1 case.
    EXPECT_EQ(codes(current), (QStringList{"5.2+1", "", "", "", ""}));
}

TEST(LabelRow, ClassOneTextAndShuntingLabels)
{
    // The overlay text comes from the class code: all of "1.1D" for label 1, only the letter "S"
    // for label 1.4. With substance class 2 the overlay is empty.
    EXPECT_EQ(build("1", "1", "1.1D").places[0].overlay, (TLabelOverlay{"1.1D", 40, 76, 58}));
    EXPECT_EQ(build("1.4", "1", "1.4S").places[0].overlay, (TLabelOverlay{"S", 50, 65, 57}));
    EXPECT_EQ(build("1.4", "2", "1.4S").places[0].overlay, TLabelOverlay{});

    // Label 13 gets its z13+.gif picture only in regime 1, where it is flagged as shunting and has
    // no overlay; regime 0 drops it.
    const TLabelRow road = build("1+13", "1", "1.1D", 0);
    EXPECT_EQ(pictures(road), (QStringList{"z1.gif", "", "", "", ""}));
    const TLabelRow rail = build("1+13", "1", "1.1D", 1);
    EXPECT_EQ(pictures(rail), (QStringList{"z1.gif", "z13+.gif", "", "", ""}));
    EXPECT_TRUE(rail.places[1].shunting);
    EXPECT_EQ(rail.places[1].overlay, TLabelOverlay{});
}

TEST(LabelRow, WaterHazardMark)
{
    // The mark goes into the place after the labels. In regime 0 with an environment hazard it
    // cites 2.2.9.1.10 and has no warning caption. In regime 1 without one it cites the longer
    // paragraph and takes its caption and hint from the same key.
    const TLabelRow environment = build("9", "9", "M6", 0, 4, true, "77");
    EXPECT_EQ(pictures(environment), (QStringList{"z9.gif", "z77.gif", "", "", ""}));
    EXPECT_EQ(environment.places[1].paragraph, "2.2.9.1.10");
    EXPECT_FALSE(environment.places[1].warningCaption);

    const TLabelRow rail = build("3", "3", "F1", 1, 4, false, "77");
    EXPECT_EQ(rail.places[1].paragraph, "2.2.9.1.10.1.2");
    EXPECT_TRUE(rail.places[1].warningCaption);
    EXPECT_EQ(rail.places[1].caption, "<S77ADRHintRID>");
    EXPECT_EQ(rail.places[1].hint, "<S77ADRHintRID>");
}
