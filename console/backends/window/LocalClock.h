#pragma once

#include "console/platform/Platform.h"

namespace monozero {

// The local time of day from the system clock, to the hundredth of a second.
TimeOfDay localTimeOfDay();

}  // namespace monozero
