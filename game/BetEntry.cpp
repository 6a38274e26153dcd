/*
 * Takes the bets of one round. After a single call for bets, each participating player in turn
 * types six answers, which go straight into that player's record. The markers are then drawn from
 * that record and the prompt rows blanked for the next player.
 */
#include "game/BetEntry.h"

#include <array>

#include "state/PlayerNumbers.h"
#include "table/BetMarkers.h"

namespace monozero {
namespace {

constexpr int PROMPT_AREA_WIDTH = 75;
constexpr std::array<int, 4> PROMPT_AREA_ROWS{20, 21, 22, 23};

void askSixBets(Console& console, Player& player) {
    console.locate(22, 1);
    player.numberBet = console.inputNumber("NUMBER ");
    // Not placed: it follows wherever the number's answer ended, normally (23, 1).
    player.numberStake = console.inputNumber("AMOUNT ");
    console.locate(22, 20);
    player.parityChoice = console.inputText("(O)dd OR (E)ven ");
    console.locate(23, 20);
    player.parityStake = console.inputNumber("AMOUNT ");
    console.locate(22, 43);
    player.thirdChoice = console.inputText("(F)irst, (S)econd, or (T)hird ");
    console.locate(23, 43);
    player.thirdStake = console.inputNumber("AMOUNT ");
}

// Row 20 holds the call for bets, which is printed once before the player loop, so the first
// clearing removes it and later players see only their own prompts.
void clearPromptArea(Console& console) {
    for (const int row : PROMPT_AREA_ROWS) {
        console.locate(row, 1);
        console.printSpaces(PROMPT_AREA_WIDTH);
    }
}

}  // namespace

void collectBets(Console& console, GameState& game) {
    console.locate(20, 10);
    console.printText("PLACE YOUR BETS, PLEASE        ", LINE_END);
    for (const int number : PlayerNumbers(game.playerCount)) {
        console.locate(21, 1);
        console.printText("PLAYER ", NO_LINE_END);
        console.printNumber(static_cast<float>(number), LINE_END);
        Player& player = game.player(number);
        askSixBets(console, player);
        // Reads the choices just stored, so it has to follow askSixBets.
        markBets(console, number, player);
        clearPromptArea(console);
    }
}

}  // namespace monozero
