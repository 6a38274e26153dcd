#pragma once

#include <string_view>

#include "console/Console.h"
#include "state/GameState.h"

namespace monozero {

// Code 15 of the PC character set, a small sun, as a one-character text. The printing layer
// draws it as its glyph; it is never sent anywhere as a control code.
inline constexpr std::string_view MARKER_GLYPH{"\x0F", 1};

// Replaces the label of each bet `player` has placed with MARKER_GLYPH: the number when it is
// exactly one of 0 to 36, EVEN or ODD for the letters E/e or O/o, a third for F/f, S/s or T/t.
// Stakes are not looked at. Marking the same bet twice changes nothing on the screen. Each
// marker is described to the account as the bet and whose it is ("Player 2 bets on ODD").
// Expects the table of drawTable on the screen; leaves the cursor at column 1 of the row below
// the last marker.
void markBets(Console& console, int playerNumber, const Player& player);

}  // namespace monozero
