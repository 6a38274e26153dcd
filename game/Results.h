#pragma once

#include "console/Console.h"
#include "state/GameState.h"

namespace monozero {

// Under the table: every player's balance from row 19 on the left, the winning number with its
// odd/even and third (or NONE twice for zero) on the right. Changes nothing in `game`.
void showResults(Console& console, const GameState& game);

// The play-again prompt at (23, 35). Stores the answer in `game` and returns true only for
// exactly "Y" or "y".
bool askReplay(Console& console, GameState& game);

}  // namespace monozero
