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
    cells_[static_cast<std::size_t>(cellIndex(row, column))] = Cell{code, attribute_};
    if (mode_ != Mode::Graphics) {
        return;
    }
    const Glyph& glyph = glyphOf(code);
    const int top = (row - 1) * CELL_PIXELS;
    for (int y = 0; y < CELL_PIXELS; ++y) {
        bitmap_[static_cast<std::size_t>((top + y) * BITMAP_ROW_BYTES + column - 1)] =
            glyph[static_cast<std::size_t>(y)];
    }
}

void Screen::clearRows(int first, int last) {
    const Cell blank{' ', attribute_};
    std::fill(cells_.begin() + cellIndex(first, 1), cells_.begin() + cellIndex(last + 1, 1), blank);
    if (mode_ == Mode::Graphics) {
        std::fill(bitmap_.begin() + (first - 1) * CELL_PIXELS * BITMAP_ROW_BYTES,
                  bitmap_.begin() + last * CELL_PIXELS * BITMAP_ROW_BYTES, std::uint8_t{0});
    }
}

void Screen::scrollUp(int first, int last) {
    if (last > first) {
        std::copy(cells_.begin() + cellIndex(first + 1, 1), cells_.begin() + cellIndex(last + 1, 1),
                  cells_.begin() + cellIndex(first, 1));
        if (mode_ == Mode::Graphics) {
            const auto rowBytes = CELL_PIXELS * BITMAP_ROW_BYTES;
            std::memmove(bitmap_.data() + (first - 1) * rowBytes, bitmap_.data() + first * rowBytes,
                         static_cast<std::size_t>((last - first) * rowBytes));
        }
    }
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
    bitmap_.fill(0);
    setCursor(1, 1);
}

bool Screen::pixel(int x, int y) const {
    if (x < 0 || x >= WIDTH || y < 0 || y >= HEIGHT) {
        return false;
    }
    const auto byte = bitmap_[static_cast<std::size_t>(y * BITMAP_ROW_BYTES + x / 8)];
    return ((byte >> (7 - x % 8)) & 1U) != 0;
}

std::array<std::uint8_t, 8> Screen::cellPixels(int row, int column) const {
    std::array<std::uint8_t, 8> rows{};
    const int top = (row - 1) * CELL_PIXELS;
    for (int y = 0; y < CELL_PIXELS; ++y) {
        rows[static_cast<std::size_t>(y)] =
            bitmap_[static_cast<std::size_t>((top + y) * BITMAP_ROW_BYTES + column - 1)];
    }
    return rows;
}

}  // namespace monozero
