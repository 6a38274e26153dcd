#pragma once

#include <string>
#include <string_view>

#include "console/backends/terminal/cells/CellRendering.h"
#include "console/screen/Screen.h"

namespace monozero {

// The character actually sent for a cell, drawn as `rendering` chooses (see CellRendering).
// Whatever the screen holds, nothing that a terminal takes as a control (C0, DEL, C1), no
// surrogate and nothing outside the Basic Multilingual Plane gets through; with
// CellRendering::Ascii nothing beyond printable ASCII does.
char32_t terminalCharacter(char32_t character, CellRendering rendering);

// A terminal description's string with its padding ("$<5>", "$<2*/>") taken out, so that it
// can be written as it stands.
std::string withoutPadding(std::string_view capability);

// The rows a terminal is left with after the program ends: every row from the top down to the
// last one with content or the cursor, whichever is lower, trailing blanks removed, each ended
// by a line feed, so that the shell's prompt follows where the cursor stood. Empty when there
// is nothing to leave (a blank screen with the cursor at the top).
std::string closingText(const Screen& screen, CellRendering rendering);

}  // namespace monozero
