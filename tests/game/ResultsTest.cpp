/*
 * Checks what a round shows once it is settled, and how the replay question is answered. Each test
 * builds a GameState with balances and a winning number, or just an old reply, and passes it
 * straight to the display or the question, so no wheel is spun and no bet is placed. Balances and
 * winning bets share rows 19 to 23, so the expected texts pin exact columns. Where both steps run,
 * the results come first and the question is then written beside them.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Results.h"
#include "state/GameState.h"
#include "support/GameScript.h"
#include "support/ScreenText.h"

namespace monozero {
namespace {

using test::cellsText;
using test::GameScript;
using test::trimmedRow;

// The player count follows from the number of balances, which go to players 1, 2 and so on in
// order. An empty list gives a count of 0. Four is the most it can take, as there are no records
// beyond player 4.
GameState resultsOf(float winningNumber, std::initializer_list<float> balances) {
    GameState game;
    game.playerCount = static_cast<float>(balances.size());
    int number = 1;
    for (const float chips : balances) {
        game.player(number++).chips = chips;
    }
    game.winningNumber = winningNumber;
    return game;
}

TEST(ResultsTest, BalancesOnTheLeftWinningBetsOnTheRight) {
    GameState game = resultsOf(17, {1000, -40});
    GameScript script;
    script.run([&](Console& console) {
        console.enterGraphicsMode();
        showResults(console, game);
        askReplay(console, game);
    });
    const Screen& screen = script.atLastPrompt();
    EXPECT_EQ(cellsText(screen, 19, 1, 60),
              "PLAYER    CHIPS LEFT                    THE WINNING BETS ARE");
    EXPECT_EQ(trimmedRow(screen, 20), "# 1            1000");
    // Sign of the balance in column 15, "#" in 35, "ODD" in 47, the third in 58.
    EXPECT_EQ(trimmedRow(screen, 21), "# 2" + std::string(11, ' ') + "-40" + std::string(17, ' ') +
                                          "# 17" + std::string(8, ' ') + "ODD" +
                                          std::string(8, ' ') + "2nd THIRD");
    EXPECT_EQ(trimmedRow(screen, 22), "");
    EXPECT_EQ(trimmedRow(screen, 23), std::string(34, ' ') + "DO YOU WANT TO PLAY AGAIN (Y/N) ?");
    // The question's 33 characters fill columns 35 to 67 and a blank follows, so the answer starts
    // in column 69.
    EXPECT_EQ(script.platform.lastCursor().column, 69);
}

TEST(ResultsTest, WinningBetsNameTheParityAndTheThirdOrNoneForZero) {
    struct Case {
        float winningNumber;
        std::string row21;  // from column 35
    };
    // The numbers sit on both edges of each third: 1 and 12, 13 and 24, 25 and 36. Zero belongs to
    // no third and counts as neither odd nor even.
    const Case cases[] = {
        {0, "# 0         NONE       NONE"},       {36, "# 36        EVEN       3rd THIRD"},
        {13, "# 13        ODD        2nd THIRD"}, {12, "# 12        EVEN       1st THIRD"},
        {1, "# 1         ODD        1st THIRD"},  {24, "# 24        EVEN       2nd THIRD"},
        {25, "# 25        ODD        3rd THIRD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winningNumber);
        // With no balances row 21 holds only the winning bets; a second player's balance would
        // stand in the same row.
        const GameState game = resultsOf(c.winningNumber, {});
        GameScript script;
        script.run([&](Console& console) { showResults(console, game); });
        EXPECT_EQ(trimmedRow(script.atEnd(), 21), std::string(34, ' ') + c.row21);
    }
}

TEST(ResultsTest, FourPlayersShareRows21And23WithTheResultAndThePrompt) {
    GameState game = resultsOf(5, {1, 2, 3, 4});
    GameScript script;
    script.run([&](Console& console) {
        showResults(console, game);
        askReplay(console, game);
    });
    const Screen& screen = script.atLastPrompt();
    EXPECT_EQ(trimmedRow(screen, 20), "# 1            1");
    // All 20 columns are compared, so the blanks after the balance are checked too and not only
    // the digits.
    EXPECT_EQ(cellsText(screen, 21, 1, 20), "# 2            2    ");
    EXPECT_EQ(cellsText(screen, 21, 35, 4), "# 5 ");
    EXPECT_EQ(trimmedRow(screen, 22), "# 3            3");
    EXPECT_EQ(cellsText(screen, 23, 1, 20), "# 4            4    ");
    EXPECT_EQ(cellsText(screen, 23, 35, 10), "DO YOU WAN");
}

TEST(ResultsTest, NoPlayersLeaveTheHeadingAlone) {
    GameState game = resultsOf(8, {});
    // The helper has set 0 for the empty list; a negative count must likewise list nobody.
    game.playerCount = -2;
    GameScript script;
    script.run([&](Console& console) { showResults(console, game); });
    EXPECT_EQ(cellsText(script.atEnd(), 20, 1, 20), std::string(20, ' '));
}

TEST(ReplayTest, OnlyTheSingleLetterYInEitherCasePlaysAgain) {
    struct Case {
        const char* answer;
        const char* stored;
        bool again;
    };
    // Blanks around the answer are dropped before it is stored and compared, so "  y  " counts as
    // "y". A word that merely begins with the letter, such as "YES", declines.
    const Case cases[] = {
        {"Y", "Y", true},      {"y", "y", true},      {"  y  ", "y", true},
        {"YES", "YES", false}, {"yes", "yes", false}, {"N", "N", false},
        {"n", "n", false},     {"", "", false},       {"YY", "YY", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        GameState game;
        // An old reply is put in place so that Enter alone must be seen to replace it with an
        // empty one.
        game.replayAnswer = "from the round before";
        // Starting from the opposite of the expected result means that a call which set nothing
        // would fail.
        bool again = !c.again;
        GameScript script;
        script.answers({c.answer});
        script.run([&](Console& console) { again = askReplay(console, game); });
        EXPECT_EQ(again, c.again);
        EXPECT_EQ(game.replayAnswer, c.stored);
    }
}

}  // namespace
}  // namespace monozero
