/*
 * Checks Screen on its own: a region scroll moves character cells and bitmap together, eight pixel
 * lines for each text row, and coordinates outside the 640 by 200 bitmap change nothing when set
 * and read as dark.
 */
#include "console/screen/Screen.h"

#include <gtest/gtest.h>

#include "support/ScreenText.h"

namespace monozero {
namespace {

TEST(Screen, ScrollingMovesCellsAndPixelsOfTheRegionOnly) {
    Screen screen;
    screen.enterGraphics();
    screen.writeCell(2, 1, 'A');
    screen.setPixel(5, 9, true);    // row 2
    screen.setPixel(5, 193, true);  // row 25, outside the region
    screen.scrollUp(Screen::SCROLL_TOP, Screen::SCROLL_BOTTOM);
    EXPECT_EQ(screen.cell(1, 1).code, 'A');
    EXPECT_TRUE(screen.pixel(5, 1));
    EXPECT_FALSE(screen.pixel(5, 9));
    EXPECT_TRUE(screen.pixel(5, 193));
    EXPECT_EQ(test::trimmedRow(screen, 24), "");
}

TEST(Screen, PixelsOutsideTheBitmapAreIgnoredAndReadDark) {
    Screen screen;
    screen.enterGraphics();
    screen.setPixel(-1, 0, true);
    screen.setPixel(640, 199, true);
    screen.setPixel(0, 200, true);
    EXPECT_FALSE(screen.pixel(-1, 0));
    EXPECT_FALSE(screen.pixel(640, 199));
    // Scanning every byte also catches a write that strayed to another place in the bitmap.
    for (auto byte : screen.bitmap()) {
        ASSERT_EQ(byte, 0);
    }
}

}  // namespace
}  // namespace monozero
