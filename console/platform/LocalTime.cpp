/*
 * Splits one reading of the system clock into local hour, minute and second, plus hundredths.
 */
#include "console/platform/LocalTime.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace monozero {

TimeOfDay localTimeOfDay() {
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Taken from the same reading as the seconds; a remainder of 987 ms becomes 98 hundredths.
    const auto millisecond = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return TimeOfDay{local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                     static_cast<int>(millisecond / 10)};
}

}  // namespace monozero
