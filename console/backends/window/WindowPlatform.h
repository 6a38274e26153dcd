#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "console/platform/Platform.h"

namespace monozero {

// A square picture for the window's title bar and task switcher: `size` x `size` pixels, row
// after row, each 0xAARRGGBB.
struct WindowIcon {
    int size = 0;
    std::span<const std::uint32_t> argb;
};

// Opens the game's desktop window with `icon` (none when it is empty or of the wrong size).
// Returns nullptr, after saying why on the standard error stream, when no window can be opened
// (no display server, say).
std::unique_ptr<Platform> openWindowPlatform(WindowIcon icon = {});

}  // namespace monozero
