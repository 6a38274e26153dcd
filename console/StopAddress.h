#pragma once

#include <cstdint>

namespace monozero {

// The place where the program stopped, reported as "SSSS:OOOO" in upper-case hex. Each place
// that can stop the program has its own fixed value, so a report tells where it came from.
struct StopAddress {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
    bool operator==(const StopAddress&) const = default;
};

// The console's own places; the game defines those of its stages beside them.
namespace stop_at {
inline constexpr StopAddress LOCATE{0x1000, 0x0010};
inline constexpr StopAddress SET_COLOURS{0x1000, 0x0020};
inline constexpr StopAddress SET_WIDTH{0x1000, 0x0030};
inline constexpr StopAddress INPUT_PAST_END{0x1000, 0x0040};
}  // namespace stop_at

}  // namespace monozero
