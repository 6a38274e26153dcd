#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/platform/Platform.h"

namespace monozero {

// The platform that plays on the terminal of standard input and standard output (both must be
// terminals): the screen drawn at the top left of the terminal, keys read raw, the terminal
// restored however the program ends. Returns nullptr when the terminal cannot be driven (there
// is no description of its type); nothing has been changed then. At most one may be open.
std::unique_ptr<Platform> openTerminalPlatform();

// Why the terminal whose type is `term` (the value of TERM; null when it is not set) cannot
// show the game, as one line telling the user what was found and what to do; nothing when it
// can. It can when its description is installed and it can place the cursor. Changes nothing.
std::optional<std::string> whyTerminalCannotPlay(const char* term);

}  // namespace monozero
