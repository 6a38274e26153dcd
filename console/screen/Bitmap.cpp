/*
 * Copies a cell's 8x8 block out of the bitmap or into it, one byte per pixel row.
 */
#include "console/screen/Bitmap.h"

namespace monozero {

Bitmap::CellRows Bitmap::cellPixels(int row, int column) const {
    CellRows rows{};
    for (int line = 0; line < CELL_PIXELS; ++line) {
        rows[static_cast<std::size_t>(line)] = bytes_[cellByteIndex(row, column, line)];
    }
    return rows;
}

void Bitmap::setCellPixels(int row, int column, const CellRows& rows) {
    for (int line = 0; line < CELL_PIXELS; ++line) {
        // A cell is exactly one byte wide, so whole bytes are replaced without touching its
        // neighbours.
        bytes_[cellByteIndex(row, column, line)] = rows[static_cast<std::size_t>(line)];
    }
}

}  // namespace monozero
