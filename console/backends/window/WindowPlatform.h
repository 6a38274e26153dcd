#pragma once

#include <memory>

#include "console/platform/Platform.h"

namespace monozero {

// Opens the game's desktop window. Returns nullptr, after saying why on the standard error
// stream, when no window can be opened (no display server, say).
std::unique_ptr<Platform> openWindowPlatform();

}  // namespace monozero
