#pragma once

#include "console/Console.h"
#include "state/GameState.h"

namespace monozero {

// Prints the winning number of `game` in a dark box over the wheel's hub: rows 9 to 11 from
// column 16, the number in the middle of row 10. Leaves the cursor at (19, 1). A number of the
// table is described to the account ("The winning number is 14") in place of the box's lines.
void showWinningNumber(Console& console, const GameState& game);

}  // namespace monozero
