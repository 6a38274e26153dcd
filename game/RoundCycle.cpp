#include "game/RoundCycle.h"

#include "betting/BetEntry.h"
#include "betting/Draw.h"
#include "betting/Results.h"
#include "betting/Settlement.h"
#include "game/state/PlayerLoop.h"
#include "table/ResultBox.h"
#include "table/TableLayout.h"
#include "table/WheelSpin.h"

namespace monozero {

bool playRound(Console& console, GameState& game, RandomGenerator& generator) {
    drawTable(console, game);
    collectBets(console, game);
    spinWheel(console, game);
    drawWinningNumber(console, game, generator);
    showWinningNumber(console, game);
    settleBets(console, game);
    showResults(console, game);
    return askReplay(console, game);
}

void resetStakes(Console& console, GameState& game) {
    forEachPlayer(game.playerCount, [&](int number) {
        Player& player = game.player(number);
        player.numberStake = 0.0F;
        player.parityStake = 0.0F;
        player.thirdStake = 0.0F;
    });
    console.clearScreen();
}

}  // namespace monozero
