#pragma once

#include "console/screen/Bitmap.h"
#include "console/screen/Screen.h"

namespace monozero {

// Where a terminal shows pictures, each cell of the graphics screen is either the terminal's
// own text or part of the picture. The cell diff and the picture both go by this one rule.

// Whether a cell of the graphics screen goes out as a character of the terminal's text rather
// than in the picture: it holds a printable ASCII glyph and nothing else. Other glyphs (the bet
// marker, the code page's symbols) stay in the picture, where they show whatever the
// terminal's font holds.
bool showsAsText(const Screen& screen, int row, int column);

// Whether any pixel of a cell is lit.
bool hasFigure(const Bitmap::CellRows& pixels);

}  // namespace monozero
