#include "game/PlayerSetup.h"

#include <string>

#include "state/PlayerNumbers.h"

namespace monozero {

void askPlayerCount(Console& console, GameState& game) {
    // The hint goes below the prompt first, so that it is already there while the count is typed.
    console.locate(21, 10);
    console.printText("0 to end game and exit", LINE_END);
    console.locate(20, 10);
    game.playerCount = console.inputNumber("NUMBER OF PLAYERS (max. 4)");
}

void buyChips(Console& console, GameState& game) {
    for (const int number : PlayerNumbers(game.playerCount)) {
        console.locate(22, 10);
        console.printText("PLAYER ", NO_LINE_END);
        console.printNumber(static_cast<float>(number), LINE_END);
        console.locate(23, 10);
        float& chips = game.player(number).chips;
        chips = console.inputNumber("HOW MANY CHIPS (max. 1000)");
        if (chips > CHIP_PURCHASE_LIMIT) {
            chips = CHIP_PURCHASE_LIMIT;
        }
        // Blanks the player's number and the prompt with an answer of up to seven characters.
        console.locate(22, 10);
        console.printText(std::string(21, ' '), LINE_END);
        console.locate(23, 10);
        console.printText(std::string(35, ' '), LINE_END);
    }
}

}  // namespace monozero
