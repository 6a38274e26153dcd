#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace monozero {

// How a terminal shows the cells of the graphics screen that are drawn (braille patterns on
// the Screen's character view) and the code page's symbols.
enum class CellRendering : std::uint8_t {
    Braille,  // UTF-8 with braille: one dot per 4x2 block of pixels; every symbol as it is
    Blocks,   // UTF-8 without braille (the Linux console's fonts): the code page's block
              // characters for drawn cells; every symbol as it is
    Ascii,    // printable ASCII only: drawn cells as line-like characters, symbols as close
              // ASCII stand-ins (the bet marker as '*')
    Text,     // UTF-8, for screen readers: the printed text only, every drawn cell blank;
              // every symbol as it is
};

// The renderings a user can ask for by name (MONOZERO_RENDERING): those of the cells, and the
// exact picture in one of the two picture protocols.
enum class AskedRendering : std::uint8_t { Braille, Blocks, Ascii, Text, Sixel, Kitty };

// The rendering named by `value` (may be null); nothing for a name it does not know.
std::optional<AskedRendering> askedRendering(const char* value);

// The rendering for a terminal of type `term` (TERM; may be null) in a locale whose character
// set is UTF-8 or not. `forced` (MONOZERO_RENDERING; may be null) names one of "braille",
// "blocks", "ascii" or "text" to use instead; any other value is not heeded (a picture
// protocol's name leaves the cells to the default, for the cells the picture does not cover).
// Without UTF-8 only ASCII can be sent, whatever is forced. Otherwise the Linux console gets
// blocks and every other terminal braille.
CellRendering chooseCellRendering(const char* forced, const char* term, bool utf8Locale);

// The block character (U+2580 to U+2593, all in code page 437) that stands for a braille
// pattern (U+2800 to U+28FF): a half or the whole cell where the dots fill it, otherwise a
// shade as dense as the dots. A pattern with no dot is a blank.
char32_t blockOfBraille(char32_t braille);

// A braille pattern (a drawn cell) as a blank; any other character as it is.
char32_t withoutFigure(char32_t character);

// The printable ASCII character that stands for a braille pattern: '-', '_', '=', '|', '+',
// '/' and '\' for the strokes of lines, crossings and circles, '\'' and '.' for a lone dot,
// '#' for a cell filled or a mix.
char32_t asciiOfBraille(char32_t braille);

// The printable ASCII stand-in for a character of code page 437 beyond ASCII (accents
// dropped, box lines as '-', '|' and '+', the small sun as '*'); '?' for anything else.
char32_t asciiStandIn(char32_t character);

}  // namespace monozero
