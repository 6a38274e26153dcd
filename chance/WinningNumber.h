#pragma once

#include "chance/RandomGenerator.h"
#include "console/Console.h"
#include "state/GameState.h"

namespace monozero {

inline constexpr int POCKETS = 37;

// The pocket a fraction of the generator falls in: floor(fraction x 37), with the product
// formed exactly, 0 to 36 for a fraction in [0, 1).
float pocketFor(float fraction);

// The winning number for a clock value: reseeds `generator` from `clockSeconds`, takes one
// step and scales the fraction to a pocket, 0 to 36, with the product formed exactly.
float winningNumberFor(RandomGenerator& generator, float clockSeconds);

// Reads the clock and sets the round's winning number in `game`.
void pickWinningNumber(Console& console, GameState& game, RandomGenerator& generator);

}  // namespace monozero
