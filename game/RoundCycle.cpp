/*
 * Runs one round and prepares the next. The order matters: markers replace labels of the drawn
 * table, settlement needs both bets and number, and the results show the settled balances.
 */
#include "game/RoundCycle.h"

#include "betting/Settlement.h"
#include "chance/WinningNumber.h"
#include "game/BetEntry.h"
#include "game/Results.h"
#include "state/PlayerNumbers.h"
#include "table/ResultBox.h"
#include "table/TableLayout.h"
#include "table/WheelSpin.h"

namespace monozero {

bool playRound(Console& console, GameState& game, RandomGenerator& generator) {
    drawTable(console);
    collectBets(console, game);
    spinWheel(console);
    pickWinningNumber(console, game, generator);
    showWinningNumber(console, game);
    settleBets(console, game);
    showResults(console, game);
    return askReplay(console, game);
}

void resetStakes(Console& console, GameState& game) {
    for (const int number : PlayerNumbers(game.playerCount)) {
        Player& player = game.player(number);
        player.numberStake = 0.0F;
        player.parityStake = 0.0F;
        player.thirdStake = 0.0F;
    }
    // Without this the old markers and results would still be there when drawTable runs again.
    console.clearScreen();
}

}  // namespace monozero
