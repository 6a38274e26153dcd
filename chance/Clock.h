#pragma once

#include "console/Console.h"

namespace monozero {

// Seconds since midnight with hundredths, rounded once to the nearest single-precision value:
// 12:00:00.50 gives 43200.5, 23:59:59.99 gives 86399.9921875.
float clockSeconds(const TimeOfDay& time);

// The local time of day as clockSeconds; the game's one use of the clock.
float readClockSeconds(Console& console);

}  // namespace monozero
