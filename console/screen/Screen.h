#pragma once

#include <array>
#include <cstdint>

#include "console/screen/Bitmap.h"

namespace monozero {

// A cell of the text grid, by its 1-based row and column.
struct TextCell {
    int row = 1;
    int column = 1;
    bool operator==(const TextCell&) const = default;
};

// The one display of the program, as pure data: an 80x25 grid of character cells and, in the
// graphics mode, a 640x200 one-bit bitmap under the same grid. It does no I/O; back ends read
// it to show it. Rows and columns are 1-based, pixels 0-based.
//
// Every cell keeps the code last written into it in both modes, so that a display that cannot
// show pixels can still show the text that was printed on the bitmap.
class Screen {
  public:
    static constexpr int COLUMNS = 80;
    static constexpr int ROWS = 25;
    static constexpr int SCROLL_TOP = 1;
    static constexpr int SCROLL_BOTTOM = 24;  // row 25 lies outside the scroll region
    static constexpr int WIDTH = Bitmap::WIDTH;
    static constexpr int HEIGHT = Bitmap::HEIGHT;
    static constexpr int CELL_PIXELS = Bitmap::CELL_PIXELS;
    static constexpr int BITMAP_ROW_BYTES = Bitmap::ROW_BYTES;

    enum class Mode : std::uint8_t { Text, Graphics };

    struct Cell {
        std::uint8_t code = ' ';
        std::uint8_t attribute = DEFAULT_ATTRIBUTE;
        bool operator==(const Cell&) const = default;
    };

    static constexpr std::uint8_t DEFAULT_FOREGROUND = 7;
    static constexpr std::uint8_t DEFAULT_BACKGROUND = 0;
    static constexpr std::uint8_t DEFAULT_ATTRIBUTE = 7;

    Screen() = default;

    Mode mode() const { return mode_; }

    // Cursor; column may be COLUMNS + 1 (pending wrap after writing in the last column).
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    // Puts the cursor at (row, column); column 81 is the pending wrap after the last column.
    void setCursor(int row, int column);

    std::uint8_t attribute() const { return attribute_; }
    void setAttribute(std::uint8_t attribute) { attribute_ = attribute; }
    std::uint8_t border() const { return border_; }
    void setBorder(std::uint8_t border) { border_ = border; }

    bool legendShown() const { return legendShown_; }
    void setLegendShown(bool shown) { legendShown_ = shown; }

    // The cell at (row, column), rows 1 to 25 and columns 1 to 80.
    const Cell& cell(int row, int column) const;

    // Writes a glyph at a cell: the code and the current attribute; in the graphics mode the
    // cell's 64 pixels become the glyph's.
    void writeCell(int row, int column, std::uint8_t code);

    // Blanks every cell (and in the graphics mode every pixel) of the rows first..last.
    void clearRows(int first, int last);

    // Moves rows first+1..last up by one row and blanks row last; the cells move with their
    // pixels in the graphics mode.
    void scrollUp(int first, int last);

    // Switches to the graphics mode: all cells and pixels blank, cursor (1, 1), default colours.
    void enterGraphics();
    // Switches to the text mode: all cells blank, cursor (1, 1), default colours.
    void enterText();

    // Pixels; coordinates outside the bitmap are ignored by setPixel and read as dark.
    bool pixel(int x, int y) const { return bitmap_.pixel(x, y); }
    void setPixel(int x, int y, bool lit) { bitmap_.setPixel(x, y, lit); }

    // Eight pixel rows of a cell, most significant bit leftmost.
    Bitmap::CellRows cellPixels(int row, int column) const {
        return bitmap_.cellPixels(row, column);
    }

    // Raw bitmap: HEIGHT rows of BITMAP_ROW_BYTES bytes, most significant bit leftmost.
    const Bitmap::Bytes& bitmap() const { return bitmap_.bytes(); }

  private:
    static int cellIndex(int row, int column) { return (row - 1) * COLUMNS + (column - 1); }
    // Either mode, everything blank: cells, pixels, colours and border; the cursor at (1, 1).
    void enterBlank(Mode mode);

    Mode mode_ = Mode::Text;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    std::uint8_t attribute_ = DEFAULT_ATTRIBUTE;
    std::uint8_t border_ = 0;
    bool legendShown_ = false;
    std::array<Cell, COLUMNS * ROWS> cells_{};
    Bitmap bitmap_;
};

}  // namespace monozero
