#pragma once

#include <cstdint>

namespace monozero {

// The draw's pseudo-random source: a 24-bit linear congruential generator whose upper 16 bits
// are replaced from the clock before every draw. One instance lives for the whole run and is
// never reset; two instances are wholly independent.
class RandomGenerator {
  public:
    static constexpr std::uint32_t INITIAL_STATE = 0x050000;
    static constexpr std::uint32_t MULTIPLIER = 0xFD43FD;
    static constexpr std::uint32_t INCREMENT = 0xC39EC3;
    static constexpr std::uint32_t MODULUS = 1U << 24;

    // The state, 0 to MODULUS - 1.
    std::uint32_t generatorState() const { return state_; }

    // Bits 8 to 23 of the state become the XOR of the two upper 16-bit groups of `seed`'s
    // double-precision bit pattern; bits 0 to 7 keep their value.
    void reseed(double seed);

    // Advances the state one step and returns it as a fraction of MODULUS, in [0, 1). Every
    // result is an exact single-precision value.
    float nextFraction();

  private:
    std::uint32_t state_ = INITIAL_STATE;
};

}  // namespace monozero
