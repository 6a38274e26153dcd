/*
 * Paints a Screen into a frame of 32-bit pixels with one of two painters, chosen by the screen's
 * mode, and then lays the cursor over the result. The order matters, because the graphics cursor
 * inverts pixels that are already in the frame. Each painter writes every pixel, so the caller
 * need not clear the frame, and a cursor drawn in it earlier disappears.
 */
#include "console/platform/PixelFrame.h"

#include <algorithm>
#include <array>

#include "console/screen/Font.h"

namespace monozero {

namespace {

// Entry n + 8 is the bright form of entry n: 4 is the red AA0000 and 12 is FF5555.
constexpr std::array<std::uint32_t, 16> PC_TEXT_COLOURS = {
    0xFF000000U, 0xFF0000AAU, 0xFF00AA00U, 0xFF00AAAAU, 0xFFAA0000U, 0xFFAA00AAU,
    0xFFAA5500U, 0xFFAAAAAAU, 0xFF555555U, 0xFF5555FFU, 0xFF55FF55U, 0xFF55FFFFU,
    0xFFFF5555U, 0xFFFF55FFU, 0xFFFFFF55U, 0xFFFFFFFFU,
};

constexpr int CELL = Screen::CELL_PIXELS;

// The pixel rows of a cell that the cursor covers. The underline is two rows thick, as on the
// PC's text display, so that it stays visible under descenders.
struct CursorRows {
    int first;
    int last;
};

// Rows count from the top of the cell, and both ends are included.
constexpr CursorRows UNDERLINE_ROWS{6, 7};
constexpr CursorRows LOWER_HALF_ROWS{4, 7};
constexpr CursorRows WHOLE_CELL_ROWS{0, 7};

// Rows follow one another without padding: pixel (3, 2) is at 2 * 640 + 3 = 1283.
std::size_t frameIndex(int x, int y) {
    return static_cast<std::size_t>(y) * FRAME_WIDTH + static_cast<std::size_t>(x);
}

void drawTextCells(const Screen& screen, FrameView frame) {
    for (int row = 1; row <= Screen::ROWS; ++row) {
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            const Screen::Cell& cell = screen.cell(row, column);
            // Attribute 0x9E, for example, gives foreground 14 on background 1; its top bit is
            // masked off and changes nothing in the picture.
            const std::uint32_t foreground = textColour(cell.attribute & 15);
            const std::uint32_t background = textColour((cell.attribute >> 4) & 7);
            const Glyph& glyph = glyphOf(cell.code);
            const int left = (column - 1) * CELL;
            const int top = (row - 1) * CELL;
            for (int y = 0; y < CELL; ++y) {
                const unsigned bits = glyph[static_cast<std::size_t>(y)];
                for (int x = 0; x < CELL; ++x) {
                    // The leftmost pixel is the top bit, so x = 0 shifts by 7 and x = 7 by 0.
                    const bool lit = ((bits >> (7 - x)) & 1U) != 0;
                    frame[frameIndex(left + x, top + y)] = lit ? foreground : background;
                }
            }
        }
    }
}

void drawBitmap(const Screen& screen, FrameView frame) {
    const auto& bitmap = screen.bitmap();
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
        for (int byte = 0; byte < Screen::BITMAP_ROW_BYTES; ++byte) {
            const unsigned bits =
                bitmap[static_cast<std::size_t>(y * Screen::BITMAP_ROW_BYTES + byte)];
            for (int bit = 0; bit < 8; ++bit) {
                const bool lit = ((bits >> (7 - bit)) & 1U) != 0;
                // Bit 3 of byte 2 lands on x = 2 * 8 + 3 = 19.
                frame[frameIndex(byte * 8 + bit, y)] = lit ? LIT_COLOUR : DARK_COLOUR;
            }
        }
    }
}

void drawCursor(const Screen& screen, const CursorView& cursor, FrameView frame) {
    // Without the clamp, column 81 would start at x = 640 and spill into the next pixel row, and
    // on row 25 it would write past the end of the frame.
    const int row = std::clamp(cursor.row, 1, Screen::ROWS);
    const int column = std::clamp(cursor.column, 1, Screen::COLUMNS);
    const int left = (column - 1) * CELL;
    const int top = (row - 1) * CELL;
    if (screen.mode() == Screen::Mode::Graphics) {
        const CursorRows rows = cursor.insert ? LOWER_HALF_ROWS : WHOLE_CELL_ROWS;
        for (int y = rows.first; y <= rows.last; ++y) {
            for (int x = 0; x < CELL; ++x) {
                std::uint32_t& pixel = frame[frameIndex(left + x, top + y)];
                // drawBitmap leaves only these two colours in the frame, so this one comparison is
                // a full inversion and the shape under the cursor stays readable.
                pixel = pixel == LIT_COLOUR ? DARK_COLOUR : LIT_COLOUR;
            }
        }
        return;
    }
    const std::uint32_t colour = textColour(screen.cell(row, column).attribute & 15);
    const CursorRows rows = cursor.insert ? LOWER_HALF_ROWS : UNDERLINE_ROWS;
    for (int y = rows.first; y <= rows.last; ++y) {
        for (int x = 0; x < CELL; ++x) {
            frame[frameIndex(left + x, top + y)] = colour;
        }
    }
}

}  // namespace

std::uint32_t textColour(int number) {
    // The mask keeps the index inside the table for any number: 17 gives colour 1.
    return PC_TEXT_COLOURS[static_cast<std::size_t>(number & 15)];
}

void renderFrame(const Screen& screen, const CursorView& cursor, FrameView frame) {
    if (screen.mode() == Screen::Mode::Graphics) {
        drawBitmap(screen, frame);
    } else {
        drawTextCells(screen, frame);
    }
    if (cursor.visible) {
        drawCursor(screen, cursor, frame);
    }
}

std::uint32_t surroundColour(const Screen& screen) {
    return screen.mode() == Screen::Mode::Graphics ? DARK_COLOUR : textColour(screen.border());
}

}  // namespace monozero
