#pragma once

#include "console/Console.h"
#include "state/GameState.h"

namespace monozero {

// The call for bets, then for each player of the player loop the player's number on row 21 and
// the six prompts on rows 22 and 23 (number and stake, odd/even and stake, third and stake), the
// player's markers on the table, and rows 20 to 23 blanked in columns 1 to 75. Every answer is
// stored as typed; nothing is checked against the table or the balance.
void collectBets(Console& console, GameState& game);

}  // namespace monozero
