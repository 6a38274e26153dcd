#include "chance/RandomGenerator.h"

#include <cstring>

namespace monozero {

void RandomGenerator::reseed(double seed) {
    // The seed's bit pattern, copied out (the page's standard library has no std::bit_cast).
    std::uint64_t pattern = 0;
    static_assert(sizeof pattern == sizeof seed);
    std::memcpy(&pattern, &seed, sizeof pattern);
    const auto middle = static_cast<std::uint32_t>((pattern >> 32U) & 0xFFFFU);
    const auto top = static_cast<std::uint32_t>((pattern >> 48U) & 0xFFFFU);
    state_ = ((middle ^ top) << 8U) | (state_ & 0xFFU);
}

float RandomGenerator::nextFraction() {
    const std::uint64_t next =
        static_cast<std::uint64_t>(state_) * MULTIPLIER + static_cast<std::uint64_t>(INCREMENT);
    state_ = static_cast<std::uint32_t>(next % MODULUS);
    // 24 bits fit a float's significand, and dividing by a power of two is exact.
    return static_cast<float>(state_) / static_cast<float>(MODULUS);
}

}  // namespace monozero
