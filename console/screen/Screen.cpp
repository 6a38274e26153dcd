/*
 * Keeps the text cells and the bitmap in step: in the graphics mode writing a cell, clearing and
 * scrolling change both, in the text mode the cells alone. Rows and columns are not checked here,
 * so callers must keep them in range. Both mode switches go through enterBlank, which resets all
 * state except the legend flag.
 */
#include "console/screen/Screen.h"

#include <algorithm>
#include <cstring>

#include "console/screen/Font.h"

namespace monozero {

void Screen::setCursor(int row, int column) {
    cursorRow_ = row;
    cursorColumn_ = column;
}

const Screen::Cell& Screen::cell(int row, int column) const {
    return cells_[static_cast<std::size_t>(cellIndex(row, column))];
}

void Screen::writeCell(int row, int column, std::uint8_t code) {
    // The cursor stays where it is; advancing it is up to the caller.
    cells_[static_cast<std::size_t>(cellIndex(row, column))] = Cell{code, attribute_};
    if (mode_ != Mode::Graphics) {
        return;
    }
    bitmap_.setCellPixels(row, column, glyphOf(code));
}

void Screen::clearRows(int first, int last) {
    const Cell blank{' ', attribute_};
    // The end is the first cell of the row after `last`; for row 25 that is index 2000, the end of
    // the array.
    std::fill(cells_.begin() + cellIndex(first, 1), cells_.begin() + cellIndex(last + 1, 1), blank);
    if (mode_ == Mode::Graphics) {
        auto& bytes = bitmap_.bytes();
        std::fill(bytes.begin() + (first - 1) * CELL_PIXELS * BITMAP_ROW_BYTES,
                  bytes.begin() + last * CELL_PIXELS * BITMAP_ROW_BYTES, std::uint8_t{0});
    }
}

void Screen::scrollUp(int first, int last) {
    // A region of one row has nothing to move and is only blanked.
    if (last > first) {
        std::copy(cells_.begin() + cellIndex(first + 1, 1), cells_.begin() + cellIndex(last + 1, 1),
                  cells_.begin() + cellIndex(first, 1));
        if (mode_ == Mode::Graphics) {
            const auto rowBytes = CELL_PIXELS * BITMAP_ROW_BYTES;
            auto& bytes = bitmap_.bytes();
            // Source and destination overlap when more than one row moves, which memmove allows
            // and memcpy does not.
            std::memmove(bytes.data() + (first - 1) * rowBytes, bytes.data() + first * rowBytes,
                         static_cast<std::size_t>((last - first) * rowBytes));
        }
    }
    // The new blank row takes the current attribute, not that of the row it replaces.
    clearRows(last, last);
}

void Screen::enterGraphics() {
    enterBlank(Mode::Graphics);
}

void Screen::enterText() {
    enterBlank(Mode::Text);
}

void Screen::enterBlank(Mode mode) {
    mode_ = mode;
    attribute_ = DEFAULT_ATTRIBUTE;
    border_ = 0;
    cells_.fill(Cell{});
    bitmap_ = Bitmap{};
    setCursor(1, 1);
}

}  // namespace monozero
