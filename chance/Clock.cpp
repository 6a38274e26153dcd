#include "chance/Clock.h"

namespace monozero {

float clockSeconds(const TimeOfDay& time) {
    const long hundredths =
        ((static_cast<long>(time.hour) * 60 + time.minute) * 60 + time.second) * 100 +
        time.hundredths;
    // Below 2^24 hundredths the extended quotient is close enough that rounding it to single
    // precision gives the value nearest to the exact one; the tests check every time of day.
    return static_cast<float>(static_cast<long double>(hundredths) / 100.0L);
}

float readClockSeconds(Console& console) {
    return clockSeconds(console.timeOfDay());
}

}  // namespace monozero
