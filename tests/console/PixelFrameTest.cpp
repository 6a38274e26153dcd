// The screen as pixels, as the window and the page show it before scaling.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/platform/PixelFrame.h"
#include "console/screen/Font.h"
#include "console/screen/Screen.h"

namespace monozero {
namespace {

// Colours are packed as alpha, red, green, blue from the top byte down, with alpha always 0xFF.
// BLUE, for example, has red 00, green 00 and blue AA.
constexpr std::uint32_t BLACK = 0xFF000000U;
constexpr std::uint32_t BLUE = 0xFF0000AAU;
constexpr std::uint32_t LIGHT_GREY = 0xFFAAAAAAU;
constexpr std::uint32_t YELLOW = 0xFFFFFF55U;
constexpr std::uint32_t WHITE = 0xFFFFFFFFU;

// Owns one rendered picture, so that two renderings of the same Screen can be compared pixel by
// pixel.
class Frame {
  public:
    // The fill value 0 differs from all five colours above, whose top byte is 0xFF. A pixel that
    // renderFrame left unwritten therefore fails a comparison instead of passing as BLACK.
    Frame() : pixels_(FRAME_PIXELS, 0) {}
    // Delegating first gives pixels_ its full size before view() takes a pointer into it.
    explicit Frame(const Screen& screen, const CursorView& cursor = {}) : Frame() {
        renderFrame(screen, cursor, view());
    }
    // Both views point into pixels_, so they must not outlive the Frame. The vector keeps its size
    // after construction, which keeps the pointer valid.
    FrameView view() { return FrameView(pixels_.data(), FRAME_PIXELS); }
    ConstFrameView view() const { return ConstFrameView(pixels_.data(), FRAME_PIXELS); }
    // Pixels are stored row after row and both coordinates start at 0. The index is not
    // range-checked, so callers must stay within the frame.
    std::uint32_t at(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * FRAME_WIDTH + static_cast<std::size_t>(x)];
    }
    // The pixel row `y` (0 to 7) of text cell (row, column).
    std::vector<std::uint32_t> cellRow(int row, int column, int y) const {
        std::vector<std::uint32_t> pixels;
        for (int x = 0; x < 8; ++x) {
            // Text cells count from 1 and pixels from 0: cell (3, 10) begins at x = 72, y = 16.
            pixels.push_back(at((column - 1) * 8 + x, (row - 1) * 8 + y));
        }
        return pixels;
    }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

  private:
    std::vector<std::uint32_t> pixels_;
};

std::vector<std::uint32_t> row(std::uint32_t colour) {
    return std::vector<std::uint32_t>(8, colour);
}

TEST(PixelFrameText, EveryCellShowsItsGlyphInTheCellsColours) {
    Screen screen;
    // The low four bits, 14, pick the yellow foreground and the high bits, 1, the blue background.
    screen.setAttribute(0x1E);  // yellow on blue
    const std::vector<std::uint8_t> codes = {'A', 'g', 15, 219, 1, 255};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        screen.writeCell(3, static_cast<int>(10 + i), codes[i]);
    }
    const Frame frame(screen);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const Glyph& glyph = glyphOf(codes[i]);
        for (int y = 0; y < 8; ++y) {
            std::vector<std::uint32_t> expected;
            for (int x = 0; x < 8; ++x) {
                // The top bit of a glyph byte is the leftmost pixel: x = 0 tests bit 7 and x = 7
                // tests bit 0.
                const bool lit = ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1U) != 0;
                expected.push_back(lit ? YELLOW : BLUE);
            }
            EXPECT_EQ(frame.cellRow(3, static_cast<int>(10 + i), y), expected)
                << "code " << int{codes[i]} << ", pixel row " << y;
        }
    }
    // The cells around keep the start-up colours: a blank in light grey on black.
    for (int y = 0; y < 8; ++y) {
        // Column 9 touches the first written cell, so a glyph drawn one pixel too far left would
        // show here. It also proves that setAttribute does not recolour cells already on the
        // screen.
        EXPECT_EQ(frame.cellRow(3, 9, y), row(BLACK));
        EXPECT_EQ(frame.cellRow(25, 80, y), row(BLACK));
    }
}

// The underline cursor is drawn in the cell's foreground colour, so it shows each attribute's
// two colours even on a blank cell, whatever the font.
TEST(PixelFrameText, AttributesGiveForegroundAndBackground) {
    struct Case {
        std::uint8_t attribute;
        std::uint32_t foreground;
        std::uint32_t background;
    };
    // Bit 7 is left out when the background is chosen: 0x8F gives background 0, and 0xF1 gives 7,
    // light grey, rather than 15.
    const Case cases[] = {
        {0x07, LIGHT_GREY, BLACK}, {0x1E, YELLOW, BLUE},
        {0x70, BLACK, LIGHT_GREY}, {0x8F, WHITE, BLACK},  // blinking is shown steady
        {0xF1, BLUE, LIGHT_GREY},
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.setAttribute(c.attribute);
        screen.writeCell(5, 5, ' ');
        const Frame frame(screen, CursorView{true, 5, 5, false});
        // With insert off the cursor covers pixel rows 6 and 7 only, so row 0 of the blank still
        // shows the background.
        EXPECT_EQ(frame.cellRow(5, 5, 0), row(c.background)) << int{c.attribute};
        EXPECT_EQ(frame.cellRow(5, 5, 7), row(c.foreground)) << int{c.attribute};
    }
}

TEST(PixelFrameGraphics, LitPixelsAreWhiteInBitmapOrder) {
    Screen screen;
    screen.enterGraphics();
    // Mirroring the bits within each group of eight would move x = 8 to 15 and x = 150 to 145. The
    // points must be distinct, because the count below is compared with the size of this list.
    const std::vector<std::pair<int, int>> lit = {{0, 0}, {7, 0}, {8, 0}, {639, 199}, {150, 75}};
    for (const auto& [x, y] : lit) {
        screen.setPixel(x, y, true);
    }
    const Frame frame(screen);
    std::size_t litCount = 0;
    for (const std::uint32_t pixel : frame.pixels()) {
        // Together with the count this rules out stray pixels, which checking only the listed
        // points would miss.
        ASSERT_TRUE(pixel == WHITE || pixel == BLACK);
        litCount += pixel == WHITE ? 1 : 0;
    }
    EXPECT_EQ(litCount, lit.size());
    for (const auto& [x, y] : lit) {
        EXPECT_EQ(frame.at(x, y), WHITE) << x << "," << y;
    }
}

// The cursor is drawn over the picture at presentation time, in the shapes the editor asks for,
// and only on its own cell.
TEST(PixelFrameCursor, ShapesOnBothScreens) {
    struct Case {
        const char* name;
        bool graphics;
        bool insert;
        int firstRow;  // pixel rows of the cell the cursor changes
        int lastRow;
    };
    const Case cases[] = {
        {"text, insert off: underline", false, false, 6, 7},
        {"text, insert on: lower half", false, true, 4, 7},
        {"graphics, insert off: whole cell inverted", true, false, 0, 7},
        {"graphics, insert on: lower half inverted", true, true, 4, 7},
    };
    for (const Case& c : cases) {
        Screen screen;
        if (c.graphics) {
            screen.enterGraphics();
            // A pattern in the cell and beside it, so that inversion is told from painting.
            for (int x = 8 * 9; x < 8 * 11; x += 3) {
                // Columns 72, 75 and 78 are lit inside the cursor's cell, and 81, 84 and 87 in the
                // cell to its right.
                for (int y = 8 * 6; y < 8 * 7; ++y) {
                    screen.setPixel(x, y, true);
                }
            }
        } else {
            screen.writeCell(7, 10, 'W');
        }
        const Frame plain(screen);
        // Both frames come from the same unchanged Screen, so any difference between them is the
        // cursor's doing.
        const Frame withCursor(screen, CursorView{true, 7, 10, c.insert});
        for (int y = 0; y < FRAME_HEIGHT; ++y) {
            for (int x = 0; x < FRAME_WIDTH; ++x) {
                // Cell (7, 10) begins at x = 72, y = 48. For the lower half, firstRow 4 and
                // lastRow 7 give y from 52 to 55, both included.
                const bool inCell =
                    x >= 72 && x < 80 && y >= 48 + c.firstRow && y <= 48 + c.lastRow;
                std::uint32_t expected = plain.at(x, y);
                if (inCell) {
                    // On text the cursor paints over lit and unlit pixels alike in the start-up
                    // foreground; on graphics it swaps them.
                    expected = c.graphics ? (expected == WHITE ? BLACK : WHITE) : LIGHT_GREY;
                }
                ASSERT_EQ(withCursor.at(x, y), expected) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(PixelFrameCursor, HiddenCursorChangesNothingAndPendingWrapShowsOnColumn80) {
    Screen screen;
    screen.writeCell(4, 80, 'X');
    const Frame plain(screen);
    // Insert is on here to show that a hidden cursor stays hidden whatever its shape.
    EXPECT_EQ(Frame(screen, CursorView{false, 4, 80, true}).pixels(), plain.pixels());

    // After a character in column 80 the cursor can stand at 81 until the wrap happens. There is
    // no such cell, so it is drawn on 80.
    const Frame pending(screen, CursorView{true, 4, 81, false});
    const Frame onColumn80(screen, CursorView{true, 4, 80, false});
    EXPECT_EQ(pending.pixels(), onColumn80.pixels());
    // Without this check the test would also pass if neither position drew a cursor.
    EXPECT_NE(pending.pixels(), plain.pixels());
}

TEST(PixelFrame, SurroundIsTheBorderOnTextAndDarkOnGraphics) {
    Screen screen;
    EXPECT_EQ(surroundColour(screen), BLACK);
    screen.setBorder(1);
    EXPECT_EQ(surroundColour(screen), BLUE);
    screen.enterGraphics();
    // The border is set again after the mode change, so the dark surround cannot be explained by a
    // border that was merely reset on entering graphics.
    screen.setBorder(1);
    EXPECT_EQ(surroundColour(screen), BLACK);
}

}  // namespace
}  // namespace monozero
