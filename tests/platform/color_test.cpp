/*
 * Checks conversion between BGR integers and QColor, where the low byte holds red, and that one
 * special value yields the palette's button colour.
 */
#include "platform/color.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

using namespace platform;

TEST(Color, BgrValuesAndSystemColours)
{
    EXPECT_EQ(colorFromBgr(0x00C0C0FF), QColor(255, 192, 192));  // light red of the older versions
    EXPECT_EQ(colorFromBgr(0x00AC8A61), QColor(97, 138, 172));
    EXPECT_EQ(bgrFromColor(QColor(172, 145, 97)), 0x006191ACu);
    EXPECT_EQ(colorFromBgr(0xFF00000F), QGuiApplication::palette().color(QPalette::Button));
}
