#include "chance/WinningNumber.h"

#include <cmath>

#include "chance/Clock.h"

namespace monozero {

float pocketFor(float fraction) {
    // A 24-bit fraction times 37 needs 30 bits: exact in extended precision, so the floor
    // never sees a product rounded up to the next whole number.
    return static_cast<float>(std::floor(static_cast<long double>(fraction) * POCKETS));
}

float winningNumberFor(RandomGenerator& generator, float clockSeconds) {
    // The clock value widens exactly to double before its bit pattern is taken.
    generator.reseed(static_cast<double>(clockSeconds));
    return pocketFor(generator.nextFraction());
}

void pickWinningNumber(Console& console, GameState& game, RandomGenerator& generator) {
    game.winningNumber = winningNumberFor(generator, readClockSeconds(console));
}

}  // namespace monozero
