#pragma once

#include <array>
#include <cstdint>

namespace monozero {

// The 8x8 glyphs of the PC character set (code page 437) for all 256 codes. Row 0 is the top;
// in each row the most significant bit is the leftmost pixel. The table is generated at build
// time from the readable font asset.
using Glyph = std::array<std::uint8_t, 8>;

const Glyph& glyphOf(std::uint8_t code);

}  // namespace monozero
