#pragma once

#include <memory>

#include "console/platform/Platform.h"

namespace monozero {

// The game on a web page: the screen drawn on the page's canvas, keys from its key events, the
// bell through Web Audio, the clock from the browser or frozen by the page's address. The waits
// (a key, a hold) give the browser back its thread until they end, and use no CPU meanwhile.
// Needs the page's glue (web_glue.js) in the same module.
std::unique_ptr<Platform> openWebPlatform();

}  // namespace monozero
