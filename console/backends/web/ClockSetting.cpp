/*
 * Turns the text of a clock setting into a fixed time of day, strictly by position: one fault
 * anywhere rejects the whole text, and the result tells a malformed setting from an absent one.
 */
#include "console/backends/web/private/ClockSetting.h"

#include <cstddef>

namespace monozero {

namespace {

// The two-digit number at `at`, when it is one and at most `highest`.
std::optional<int> twoDigits(std::string_view text, std::size_t at, int highest) {
    if (at + 2 > text.size()) {
        return std::nullopt;
    }
    const char tens = text[at];
    const char ones = text[at + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') {
        return std::nullopt;
    }
    const int value = (tens - '0') * 10 + (ones - '0');
    if (value > highest) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<TimeOfDay> parseClockSetting(std::string_view text) {
    constexpr std::size_t WITHOUT_HUNDREDTHS = 8;  // "HH:MM:SS"
    constexpr std::size_t WITH_HUNDREDTHS = 11;    // "HH:MM:SS.cc"
    if (text.size() != WITHOUT_HUNDREDTHS && text.size() != WITH_HUNDREDTHS) {
        return std::nullopt;
    }
    // The length check above keeps these fixed positions inside the text.
    if (text[2] != ':' || text[5] != ':') {
        return std::nullopt;
    }
    const auto hour = twoDigits(text, 0, 23);
    const auto minute = twoDigits(text, 3, 59);
    const auto second = twoDigits(text, 6, 59);
    if (!hour || !minute || !second) {
        return std::nullopt;
    }
    TimeOfDay time{*hour, *minute, *second, 0};
    if (text.size() == WITH_HUNDREDTHS) {
        // "12:30:45.07" gives 7 hundredths; "12:30:45,07" gives no time at all, rather than one
        // without its hundredths.
        const auto hundredths = text[8] == '.' ? twoDigits(text, 9, 99) : std::nullopt;
        if (!hundredths) {
            return std::nullopt;
        }
        time.hundredths = *hundredths;
    }
    return time;
}

PageClock readPageClock(std::string_view setting) {
    PageClock clock;
    clock.frozen = parseClockSetting(setting);
    // An empty setting leaves the clock unfrozen but is not refused; "24:00:00" is refused, its
    // hour being above 23.
    clock.refused = !clock.frozen && !setting.empty();
    return clock;
}

}  // namespace monozero
