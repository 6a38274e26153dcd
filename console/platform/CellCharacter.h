#pragma once

#include <cstdint>
#include <optional>

#include "console/screen/Screen.h"

namespace monozero {

// How a display made of characters (a terminal, the stream mode) shows one cell of the Screen.
//
// Text mode: the Unicode equivalent of the cell's code-page-437 code; 0, 32 and 255 are blank,
// 1 to 31 and 127 their code-page-437 symbols. Graphics mode: the character last printed into
// the cell when its 64 pixels are exactly that glyph, a blank when they are all dark, otherwise
// a braille pattern with one dot per 4x2 block of pixels that has any pixel lit.
char32_t shownCharacter(const Screen& screen, int row, int column);

// The code-page-437 character of each code, as shown on a character display.
char32_t unicodeOfCode(std::uint8_t code);

// The code-page-437 code of a typed Unicode character, when the code page has it.
std::optional<std::uint8_t> codeOfUnicode(char32_t character);

}  // namespace monozero
