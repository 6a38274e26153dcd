/*
 * Copies the pixels of each cell that does not show as text; cells that do are skipped, so a
 * picture made from the result holds figures only.
 */
#include "console/backends/terminal/picture/private/FigureBitmap.h"

#include "console/backends/terminal/cells/CellFigures.h"

namespace monozero {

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
