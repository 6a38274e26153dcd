#pragma once

#include "console/Console.h"
#include "state/GameState.h"

namespace monozero {

inline constexpr float CHIP_PURCHASE_LIMIT = 1000.0F;

// The hint on row 21, then the player-count prompt on row 20. The count is stored exactly as
// typed: negative, fractional or above MAX_PLAYERS alike.
void askPlayerCount(Console& console, GameState& game);

// One purchase per player of the player loop on rows 22 and 23, each blanked before the next.
// A purchase above CHIP_PURCHASE_LIMIT becomes the limit; any other answer is kept as typed.
void buyChips(Console& console, GameState& game);

}  // namespace monozero
