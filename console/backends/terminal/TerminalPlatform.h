#pragma once

#include <memory>

#include "console/platform/Platform.h"

namespace monozero {

// The platform that plays on the terminal of standard input and standard output (both must be
// terminals): the screen drawn at the top left of the terminal, keys read raw, the terminal
// restored however the program ends. Returns nullptr when the terminal cannot be driven (there
// is no description of its type); nothing has been changed then. At most one may be open.
std::unique_ptr<Platform> openTerminalPlatform();

}  // namespace monozero
