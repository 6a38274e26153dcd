#include "console/backends/terminal/private/FigureBitmap.h"

#include <algorithm>

#include "console/platform/CellCharacter.h"

namespace monozero {

bool FigureBitmap::lit(int x, int y) const {
    if (x < 0 || x >= WIDTH || y < 0 || y >= HEIGHT) {
        return false;
    }
    const auto byte = bits_[static_cast<std::size_t>(y * Screen::BITMAP_ROW_BYTES + x / 8)];
    return (byte & (0x80U >> (x % 8))) != 0;
}

void FigureBitmap::setLit(int x, int y, bool lit) {
    if (x < 0 || x >= WIDTH || y < 0 || y >= HEIGHT) {
        return;
    }
    auto& byte = bits_[static_cast<std::size_t>(y * Screen::BITMAP_ROW_BYTES + x / 8)];
    const auto mask = static_cast<std::uint8_t>(0x80U >> (x % 8));
    byte = lit ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
}

std::array<std::uint8_t, 8> FigureBitmap::cellPixels(int row, int column) const {
    std::array<std::uint8_t, 8> pixels{};
    for (std::size_t line = 0; line < pixels.size(); ++line) {
        const auto y = static_cast<std::size_t>((row - 1) * Screen::CELL_PIXELS) + line;
        pixels[line] = bits_[y * Screen::BITMAP_ROW_BYTES + static_cast<std::size_t>(column - 1)];
    }
    return pixels;
}

void FigureBitmap::setCellPixels(int row, int column, const std::array<std::uint8_t, 8>& pixels) {
    for (std::size_t line = 0; line < pixels.size(); ++line) {
        const auto y = static_cast<std::size_t>((row - 1) * Screen::CELL_PIXELS) + line;
        bits_[y * Screen::BITMAP_ROW_BYTES + static_cast<std::size_t>(column - 1)] = pixels[line];
    }
}

bool FigureBitmap::cellHasFigure(int row, int column) const {
    const auto pixels = cellPixels(row, column);
    return std::ranges::any_of(pixels, [](std::uint8_t line) { return line != 0; });
}

bool showsAsText(const Screen& screen, int row, int column) {
    const char32_t shown = shownCharacter(screen, row, column);
    return shown > U' ' && shown < 0x7F;
}

FigureBitmap figuresOf(const Screen& screen) {
    FigureBitmap figures;
    for (int row = 1; row <= Screen::ROWS; ++row) {
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            if (!showsAsText(screen, row, column)) {
                figures.setCellPixels(row, column, screen.cellPixels(row, column));
            }
        }
    }
    return figures;
}

}  // namespace monozero
