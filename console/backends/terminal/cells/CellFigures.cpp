/*
 * Tells text cells by the character shown, and figure cells by their lit pixels.
 */
#include "console/backends/terminal/cells/CellFigures.h"

#include <algorithm>

#include "console/platform/CellCharacter.h"

namespace monozero {

bool showsAsText(const Screen& screen, int row, int column) {
    const char32_t shown = shownCharacter(screen, row, column);
    // Space (0x20) and DEL (0x7F) both fail, so a blank is never text.
    return shown > U' ' && shown < 0x7F;
}

bool hasFigure(const Bitmap::CellRows& pixels) {
    return std::ranges::any_of(pixels, [](std::uint8_t line) { return line != 0; });
}

}  // namespace monozero
