/*
 * Writes screens as binary PBM pictures in memory and checks single bytes of them. In this format
 * a set bit is black, so lit pixels must come out as clear bits.
 */
#include "console/backends/scripted/Pbm.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/screen/Font.h"

namespace monozero {
namespace {

constexpr std::string_view HEADER = "P4\n640 200\n";

std::string pictureOf(const Screen& screen) {
    std::ostringstream out;
    writePbm(screen, out);
    return out.str();
}

// The byte of the picture holding pixel (x, y), lit pixels as clear bits.
unsigned char byteAt(const std::string& picture, int x, int y) {
    return static_cast<unsigned char>(
        picture[HEADER.size() + static_cast<std::size_t>(y * Screen::BITMAP_ROW_BYTES + x / 8)]);
}

TEST(Pbm, GraphicsScreenIsItsBitmapWithLitPixelsWhite) {
    Screen screen;
    screen.enterGraphics();
    screen.setPixel(0, 0, true);
    screen.setPixel(639, 199, true);
    const std::string picture = pictureOf(screen);
    ASSERT_EQ(picture.substr(0, HEADER.size()), HEADER);
    ASSERT_EQ(picture.size(), HEADER.size() + 80U * 200U);
    // The leftmost pixel is the highest bit, so it clears 0x80. Pixel 639 is the last of its byte
    // and clears 0x01, leaving 0xFE.
    EXPECT_EQ(byteAt(picture, 0, 0), 0x7F);
    EXPECT_EQ(byteAt(picture, 639, 199), 0xFE);
    EXPECT_EQ(byteAt(picture, 320, 100), 0xFF);
}

TEST(Pbm, TextScreenShowsTheGlyphsOfItsCells) {
    Screen screen;
    screen.writeCell(25, 80, 'A');
    const std::string picture = pictureOf(screen);
    const Glyph& glyph = glyphOf('A');
    for (int row = 0; row < 8; ++row) {
        // Cell (25, 80) starts at pixel (79 * 8, 24 * 8), which is (632, 192). The glyph has set
        // bits for lit pixels, hence the inversion.
        EXPECT_EQ(byteAt(picture, 632, 192 + row),
                  static_cast<unsigned char>(~glyph[static_cast<std::size_t>(row)]));
    }
    EXPECT_EQ(byteAt(picture, 624, 192), 0xFF);  // a blank cell
}

}  // namespace
}  // namespace monozero
