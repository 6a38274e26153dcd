#pragma once

#include "console/Console.h"

namespace monozero {

// Back on the 80-column text screen, the distributor's notice on rows 1 to 23, then the normal
// end of the program. Does not return.
[[noreturn]] void showClosingScreen(Console& console);

}  // namespace monozero
