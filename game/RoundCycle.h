#pragma once

#include "chance/RandomGenerator.h"
#include "console/Console.h"
#include "state/GameState.h"

namespace monozero {

// One round on the graphics table: the table, the bets, the spin, the draw from `generator`,
// the result box, the settlement, the results and the play-again prompt. Returns true when the
// players asked for another round.
bool playRound(Console& console, GameState& game, RandomGenerator& generator);

// The step between two rounds: every player's three stakes back to 0, then a clear screen for
// the next table. Balances, bets, choices and the winning number carry over.
void resetStakes(Console& console, GameState& game);

}  // namespace monozero
