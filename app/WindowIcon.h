#pragma once

#include <array>
#include <cstdint>

namespace monozero {

// The window's icon, drawn at build time from the game's first table by tools/make_icon (the
// same picture as the installed icons): WINDOW_ICON_SIZE x WINDOW_ICON_SIZE pixels, row after
// row, each 0xAARRGGBB.
inline constexpr int WINDOW_ICON_SIZE = 64;
extern const std::array<std::uint32_t, WINDOW_ICON_SIZE * WINDOW_ICON_SIZE> WINDOW_ICON_PIXELS;

}  // namespace monozero
