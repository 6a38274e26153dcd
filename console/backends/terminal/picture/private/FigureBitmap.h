#pragma once

#include "console/backends/terminal/picture/PictureTypes.h"
#include "console/screen/Bitmap.h"
#include "console/screen/Screen.h"

namespace monozero {

// The figures of the graphics screen as a picture in the terminal shows them: the bitmap, with
// the cells that go out as the terminal's own text left dark (see CellFigures.h).
using FigureBitmap = Bitmap;

// The bitmap of a graphics screen without the cells that show as text.
FigureBitmap figuresOf(const Screen& screen);

// A rectangle of cells, 1-based and inclusive.
struct CellArea {
    int top = 1;
    int bottom = 1;
    int left = 1;
    int right = 1;
    bool operator==(const CellArea&) const = default;
};

// Whether the picture pixel (x, y), counted from the picture's top left, is lit when each cell
// of `cell` screen pixels shows one cell of the bitmap (nearest pixel, so that the cells line
// up with the terminal's text exactly).
inline bool scaledLit(const FigureBitmap& figures, CellSize cell, int x, int y) {
    return figures.pixel(x * Screen::CELL_PIXELS / cell.width,
                         y * Screen::CELL_PIXELS / cell.height);
}

}  // namespace monozero
