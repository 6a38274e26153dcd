#pragma once

#include "console/Console.h"
#include "state/GameState.h"

namespace monozero {

inline constexpr int NUMBER_PAYOUT = 35;
inline constexpr int PARITY_PAYOUT = 2;
inline constexpr int THIRD_PAYOUT = 3;

// Where an overflowing balance of each bet is reported to have stopped the program.
namespace stop_at {
inline constexpr StopAddress NUMBER_SETTLEMENT{0x2000, 0x0110};
inline constexpr StopAddress PARITY_SETTLEMENT{0x2000, 0x0120};
inline constexpr StopAddress THIRD_SETTLEMENT{0x2000, 0x0130};
}  // namespace stop_at

// Settles `player`'s number, odd/even and third bets against `winningNumber`, in that order,
// each on the balance the one before left. A won bet adds its stake times the payout, a lost
// one takes the stake; zero loses every side bet. Each new balance is formed in extended
// precision and stored once through the console, so a balance beyond the single-precision
// range stops the program with error 6.
void settlePlayer(Console& console, Player& player, float winningNumber);

// settlePlayer for every player of the player loop, against the round's winning number.
void settleBets(Console& console, GameState& game);

}  // namespace monozero
