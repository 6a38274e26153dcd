#pragma once

#include <string>

#include "console/backends/terminal/picture/private/FigureBitmap.h"

namespace monozero {

// The cells `area` of `figures` as one sixel image (the device control string, from its
// introducer to its terminator), each bitmap pixel scaled to a block of cell.width/8 by
// cell.height/8 screen pixels (see scaledLit). The image fills its whole area, dark pixels
// included, so that it replaces whatever was shown there: background-filling form, raster
// attributes, both colours defined. Only lit runs are painted, with repeats. The terminal
// draws it at the cursor. REQUIRES: area within the 80x25 cells, cell at least 1x1.
std::string sixelImage(const FigureBitmap& figures, CellArea area, CellSize cell,
                       const PictureColours& colours);

// The bitmap pixels that `paint` marks, within the cells `area`, as one sixel image in the
// transparent form: each marked pixel in its colour in `figures` (lit or dark), every other
// pixel left as the terminal shows it. Only the colours painted are defined. Empty when
// `paint` marks nothing in `area`. REQUIRES: as for sixelImage.
std::string sixelChanges(const FigureBitmap& figures, const Bitmap& paint, CellArea area,
                         CellSize cell, const PictureColours& colours);

}  // namespace monozero
