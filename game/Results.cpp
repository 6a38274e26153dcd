/*
 * Shows how a round ended and asks whether to go on. Balances go on the left and the winning bets
 * on the right, both read from the game record, so the number must be drawn and the bets settled
 * beforehand. The typed answer is kept in the record and also decides the returned value.
 */
#include "game/Results.h"

#include <array>
#include <string_view>

#include "betting/Pockets.h"
#include "state/ChoiceMatches.h"
#include "state/PlayerNumbers.h"

namespace monozero {
namespace {

void showBalances(Console& console, const GameState& game) {
    console.locate(19, 1);
    console.printText("PLAYER    CHIPS LEFT", LINE_END);
    // No locate: each line end brings the next player's line one row lower.
    for (const int number : PlayerNumbers(game.playerCount)) {
        // With four players the lines fill rows 20 to 23, so the last one shares row 23 with the
        // replay prompt, which starts further right at column 35.
        console.printText("#", NO_LINE_END);
        console.printNumber(static_cast<float>(number), NEXT_ZONE);
        console.printNumber(game.player(number).chips, LINE_END);
    }
}

void showWinningBets(Console& console, float winningNumber) {
    console.locate(19, 41);
    console.printText("THE WINNING BETS ARE", LINE_END);
    console.locate(21, 35);
    console.printText("#", NO_LINE_END);
    console.printNumber(winningNumber, LINE_END);

    console.locate(21, 47);
    console.printText(isEvenNumber(winningNumber) ? "EVEN" : "ODD", LINE_END);
    if (winningNumber == 0.0F) {
        // Zero is even by the test above, but no side bet wins on it.
        console.locate(21, 47);
        // Same length as the EVEN just printed there, so it covers it completely.
        console.printText("NONE", LINE_END);
        console.locate(21, 58);
        console.printText("NONE", LINE_END);
    }
    constexpr std::array<std::string_view, 3> THIRD_LABELS{"1st THIRD", "2nd THIRD", "3rd THIRD"};
    // A third of 0 prints nothing and leaves the NONE above in place; 1 to 3 become indexes 0 to
    // 2.
    if (const int third = thirdOf(winningNumber); third != 0) {
        console.locate(21, 58);
        console.printText(THIRD_LABELS[static_cast<std::size_t>(third - 1)], LINE_END);
    }
}

}  // namespace

void showResults(Console& console, const GameState& game) {
    showBalances(console, game);
    showWinningBets(console, game.winningNumber);
}

bool askReplay(Console& console, GameState& game) {
    console.locate(23, 35);
    game.replayAnswer = console.inputText("DO YOU WANT TO PLAY AGAIN (Y/N) ");
    return choiceMatches(game.replayAnswer, 'Y');
}

}  // namespace monozero
