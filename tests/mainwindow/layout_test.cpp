/*
 * Checks the layout helpers: the scale factor and block position for a client size below a top
 * panel, the search control tops, the danger label rectangles, and class marks painted onto an
 * image and checked pixel by pixel.
 */
#include "mainwindow/layout.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace mainwindow;

TEST(LayoutTest, ScaleAndCentre)
{
    // 1920 x 1040 client; block 1000 x 600 below a panel 80 high: height limits (1040 / 705).
    EXPECT_EQ(FitScaleFactor({1920, 1040}, {1000, 600}, 80), 147);
    EXPECT_EQ(FitScaleFactor({800, 2000}, {1000, 600}, 80), 78);
    EXPECT_EQ(CentredBlock({1920, 1040}, {1000, 600}, 80, 20), QPoint(460, 250));
    // A block taller than the room never rises above the top panel.
    EXPECT_EQ(CentredBlock({1000, 500}, {900, 600}, 80, 20), QPoint(50, 81));
    EXPECT_EQ(ResizedBlock({1200, 900}, {1000, 600}, 80), QPoint(100, 190));
    EXPECT_EQ(NameEditWidth(1000, 150), 865);
}

TEST(LayoutTest, SearchControlsDoNotOverlap)
{
    // With room, the two controls spread to 10 and 50. When tight, the first sits at 0 and the
    // second directly below it at 24, its height.
    const auto roomy = SearchControlTops(80, 20, 20);
    EXPECT_EQ(roomy.cbTyp, 10);
    EXPECT_EQ(roomy.cbText, 50);
    const auto tight = SearchControlTops(30, 24, 24);
    EXPECT_EQ(tight.cbTyp, 0);
    EXPECT_EQ(tight.cbText, 24);
}

TEST(LayoutTest, DangerLabels)
{
    // Labels are 100 wide and follow each other 100 apart, so index 3 starts 300 right of index 0;
    // a count of 0 gives a null rectangle.
    EXPECT_EQ(DangerLabelRect(410, 4, 0), QRect(5, 0, 100, 100));
    EXPECT_EQ(DangerLabelRect(410, 4, 3), QRect(305, 0, 100, 100));
    EXPECT_TRUE(DangerLabelRect(410, 0, 0).isNull());
}

TEST(LayoutTest, ClassMarks)
{
    QImage image(200, 20, QImage::Format_RGB32);
    // The image is refilled with gray before each draw, so pixels a mark leaves untouched stay
    // gray, which is what the empty label check relies on.
    const auto draw = [&](const QString& label) {
        image.fill(Qt::gray);
        QPainter painter(&image);
        DrawClassMark(painter, image.rect(), label);
    };
    draw("4.2");
    EXPECT_EQ(image.pixelColor(5, 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(5, 15), QColor(218, 37, 29));
    draw("9");
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(15, 5), QColor(Qt::black));
    draw("3");
    EXPECT_EQ(image.pixelColor(15, 5), QColor(255, 0, 0));
    draw("");
    EXPECT_EQ(image.pixelColor(15, 5), QColor(Qt::gray));
}
