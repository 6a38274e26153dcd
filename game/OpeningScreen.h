#pragma once

#include "console/Console.h"

namespace monozero {

// One line feed where the program started, a cleared text screen, then the title, the two
// credit lines and the two paragraphs of instructions on rows 1 to 18.
void showOpeningScreen(Console& console);

}  // namespace monozero
