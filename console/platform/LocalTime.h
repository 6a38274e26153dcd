#pragma once

#include "console/platform/Platform.h"

namespace monozero {

// The local time of day from the system clock, to the hundredth of a second. A leap second
// reads as second 59, so that the fields keep the ranges TimeOfDay promises.
TimeOfDay localTimeOfDay();

}  // namespace monozero
