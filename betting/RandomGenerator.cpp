#include "betting/RandomGenerator.h"

#include "console/text/BitCast.h"

namespace monozero {

void RandomGenerator::reseed(double seed) {
    const auto pattern = bitCast<std::uint64_t>(seed);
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
