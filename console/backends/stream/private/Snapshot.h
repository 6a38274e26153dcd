#pragma once

#include <string>

#include "console/screen/Screen.h"

namespace monozero {

// The text of one snapshot of the screen in stream mode, UTF-8: 25 lines of exactly 80
// characters, each followed by "\n", then a line holding only a form feed. Each cell is shown
// by the character-display cell rule, so the text holds no control character but the line
// ends and that form feed.
std::string snapshotText(const Screen& screen);

}  // namespace monozero
