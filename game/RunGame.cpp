#include "game/RunGame.h"

#include "chance/RandomGenerator.h"
#include "game/ClosingScreen.h"
#include "game/OpeningScreen.h"
#include "game/PlayerSetup.h"
#include "game/RoundCycle.h"
#include "state/GameState.h"

namespace monozero {

void runGame(Console& console) {
    GameState game;
    RandomGenerator generator;  // one per run, so every run starts from the same state

    showOpeningScreen(console);
    askPlayerCount(console, game);
    if (game.playerCount != 0.0F) {
        buyChips(console, game);
        while (playRound(console, game, generator)) {
            resetStakes(console, game);
        }
    }
    showClosingScreen(console);
}

}  // namespace monozero
