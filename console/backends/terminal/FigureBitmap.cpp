/*
 * Splits the screen's cells into those shown as text and those whose pixels are copied into a
 * bitmap of figures.
 */
#include "console/backends/terminal/private/FigureBitmap.h"

#include <algorithm>

#include "console/platform/CellCharacter.h"

namespace monozero {

bool cellHasFigure(const FigureBitmap& figures, int row, int column) {
    const auto pixels = figures.cellPixels(row, column);
    return std::ranges::any_of(pixels, [](std::uint8_t line) { return line != 0; });
}

bool showsAsText(const Screen& screen, int row, int column) {
    const char32_t shown = shownCharacter(screen, row, column);
    // Holds for '!' to '~' only; a blank or any other character leaves the cell to its pixels.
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
