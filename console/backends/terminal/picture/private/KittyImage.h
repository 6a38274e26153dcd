#pragma once

#include <string>
#include <string_view>

#include "console/backends/terminal/picture/private/FigureBitmap.h"

namespace monozero {

// The first `rows` rows of cells of `figures` as a PNG of two palette colours, each bitmap
// pixel scaled to a block of cell.width/8 by cell.height/8 (see scaledLit); empty if the PNG
// library fails. REQUIRES: rows 1 to 25, cell at least 1x1.
std::string pngImage(const FigureBitmap& figures, int rows, CellSize cell,
                     const PictureColours& colours);

// The kitty graphics commands that show `png` as image `id` at the cursor, under the text
// (z = -1, so that text cells show over it), without moving the cursor and without an answer;
// it replaces an image of that id shown before.
std::string kittyShow(std::string_view png, unsigned id);

// The kitty graphics command that shows image `id`, uploaded before, at the cursor as kittyShow
// does, as one more placement of it.
std::string kittyPlace(unsigned id);

// The kitty graphics command that takes every placement of image `id` away and keeps its data
// for a later kittyPlace, without an answer.
std::string kittyHide(unsigned id);

// The kitty graphics command that removes image `id` and its data, without an answer.
std::string kittyDelete(unsigned id);

}  // namespace monozero
