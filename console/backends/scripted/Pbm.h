#pragma once

#include <filesystem>
#include <ostream>

#include "console/screen/Screen.h"

namespace monozero {

// A way to look at the screen at any moment of a scripted run: the picture a monochrome
// display would show, as a binary PBM (P4) of 640x200 pixels with lit pixels white on black.
// On the graphics screen that is the bitmap; on the text screen, which has no bitmap, each
// cell's glyph is drawn in its place (colours are not shown).

void writePbm(const Screen& screen, std::ostream& out);

// Writes the picture to a file; false when the file cannot be written.
bool savePbm(const Screen& screen, const std::filesystem::path& file);

}  // namespace monozero
