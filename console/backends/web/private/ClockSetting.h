#pragma once

#include <optional>
#include <string_view>

#include "console/platform/Platform.h"

namespace monozero {

// The time of day written "HH:MM:SS" or "HH:MM:SS.cc" (two digits each: hours 00 to 23, minutes
// and seconds 00 to 59, hundredths 00 to 99), as given to the page to freeze the clock the game
// reads. Anything else is no time at all.
std::optional<TimeOfDay> parseClockSetting(std::string_view text);

// What the page's clock setting, as the address gives it (every byte of it, a NUL included;
// empty when there is none), makes of the game's clock: the time it stands at, or none for the
// browser's own; and whether a setting was given that is not a time, which the player is told.
struct PageClock {
    std::optional<TimeOfDay> frozen;
    bool refused = false;
};
PageClock readPageClock(std::string_view setting);

}  // namespace monozero
