#pragma once

#include <string>
#include <string_view>

#include "console/screen/Screen.h"

namespace monozero {

// The character actually sent for a cell. Whatever the screen holds, nothing that a terminal
// takes as a control (C0, DEL, C1), no surrogate and nothing outside the Basic Multilingual
// Plane gets through. Without a Unicode terminal only printable ASCII is sent: braille patterns
// become '#' (or a blank when they have no dot) and other symbols '?'.
char32_t terminalCharacter(char32_t character, bool unicodeTerminal);

// A terminal description's string with its padding ("$<5>", "$<2*/>") taken out, so that it
// can be written as it stands.
std::string withoutPadding(std::string_view capability);

// The rows a terminal is left with after the program ends: every row from the top down to the
// last one with content or the cursor, whichever is lower, trailing blanks removed, each ended
// by a line feed, so that the shell's prompt follows where the cursor stood. Empty when there
// is nothing to leave (a blank screen with the cursor at the top).
std::string closingText(const Screen& screen, bool unicodeTerminal);

}  // namespace monozero
