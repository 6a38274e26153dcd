/*
 * Runs collectBets on a scripted console and checks where its prompts land, what the answers leave
 * in each player's record and what remains on the screen. betsAfter is the shared path: it queues
 * the answers, draws the table, lets the test alter the screen, then collects the bets into the
 * caller's GameState. Tests read that state and the returned script, either at the last prompt or
 * at the end of the run. Queueing too few answers is deliberate in several tests: the run then
 * stops at the unanswered prompt, which shows the screen in the middle of the entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/BetEntry.h"
#include "state/GameState.h"
#include "support/GameScript.h"
#include "support/ScreenText.h"
#include "table/TableLayout.h"

namespace monozero {
namespace {

using test::cellsText;
using test::GameScript;
using test::trimmedRow;

// Character code expected in a label's cell once a bet is marked there; it replaces the character
// that the table drew.
constexpr std::uint8_t MARKER = 15;

// The table, whatever `prepare` puts on it, then the bets of `playerCount` players answered
// with `lines`.
template <typename Prepare>
GameScript betsAfter(float playerCount, std::initializer_list<std::string_view> lines,
                     GameState& game, Prepare&& prepare) {
    GameScript script;
    script.answers(lines);
    game.playerCount = playerCount;
    // The outcome of the run is dropped, so a test that queues too few answers still gets the
    // script back. The table is drawn before prepare, so whatever prepare prints lies on top of
    // it.
    script.run([&](Console& console) {
        drawTable(console);
        prepare(console);
        collectBets(console, game);
    });
    return script;
}

GameScript betsOf(float playerCount, std::initializer_list<std::string_view> lines,
                  GameState& game) {
    return betsAfter(playerCount, lines, game, [](Console&) {});
}

TEST(BetEntryTest, SixPromptsAppearAtTheirCellsOneAfterTheOther) {
    struct Case {
        int row;
        int column;
        std::string prompt;
        // Column where the answer starts: the prompt's column plus its length, trailing blank
        // included, such as 20 + 18 = 38.
        int typingColumn;
    };
    const Case prompts[] = {
        {22, 1, "NUMBER ? ", 10},
        {23, 1, "AMOUNT ? ", 10},
        {22, 20, "(O)dd OR (E)ven ? ", 38},
        {23, 20, "AMOUNT ? ", 29},
        {22, 43, "(F)irst, (S)econd, or (T)hird ? ", 75},
        {23, 43, "AMOUNT ? ", 52},
    };
    const std::vector<std::string_view> answers{"7", "10", "E", "5", "F", "5"};
    // Each pass starts a new game and queues just the answers before the prompt under test, so
    // pass 2 answers "7" and "10" and stops at the parity question.
    for (std::size_t answered = 0; answered < std::size(prompts); ++answered) {
        const Case& c = prompts[answered];
        SCOPED_TRACE(c.prompt);
        GameScript script;
        for (std::size_t i = 0; i < answered; ++i) {
            script.platform.queueLine(answers[i]);
        }
        GameState game;
        game.playerCount = 1;
        // This error shows that the run ended waiting for input, so the last prompt is the one
        // being checked.
        EXPECT_EQ(script
                      .run([&](Console& console) {
                          drawTable(console);
                          collectBets(console, game);
                      })
                      .errorNumber,
                  test::INPUT_PAST_END);
        const Screen& screen = script.atLastPrompt();
        EXPECT_EQ(cellsText(screen, c.row, c.column, static_cast<int>(c.prompt.size())), c.prompt);
        EXPECT_EQ(script.platform.lastCursor().row, c.row);
        EXPECT_EQ(script.platform.lastCursor().column, c.typingColumn);
        EXPECT_EQ(trimmedRow(screen, 20), "         PLACE YOUR BETS, PLEASE");
        EXPECT_EQ(trimmedRow(screen, 21), "PLAYER  1");
    }
}

TEST(BetEntryTest, TheStakePromptFollowsWhereALongNumberAnswerEnded) {
    struct Case {
        int answerLength;  // leading zeros, then the digit 7
        int promptRow;
    };
    // Typing starts at column 10: 70 characters end in column 79, 71 reach column 80 and move
    // the cursor to the next row at once, so the line end leaves it one row further down.
    const Case cases[] = {{1, 23}, {70, 23}, {71, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answerLength);
        // Leading zeros stretch the typed text without changing its value, so the stored bet is 7
        // in all cases.
        const std::string answer =
            std::string(static_cast<std::size_t>(c.answerLength - 1), '0') + "7";
        GameScript script;
        // With one answer queued, the run stops at the stake prompt, whose row is then compared.
        script.answers({answer});
        GameState game;
        game.playerCount = 1;
        script.run([&](Console& console) {
            drawTable(console);
            collectBets(console, game);
        });
        EXPECT_EQ(game.player(1).numberBet, 7.0F);
        EXPECT_EQ(cellsText(script.atLastPrompt(), c.promptRow, 1, 9), "AMOUNT ? ");
        EXPECT_EQ(script.platform.lastCursor().row, c.promptRow);
        EXPECT_EQ(script.platform.lastCursor().column, 10);
    }
}

TEST(BetEntryTest, AnswersAreStoredAsTypedMarkedAndThePromptRowsBlanked) {
    GameState game;
    const GameScript script = betsOf(1, {"7", "10", "E", "5", "F", "-2.5"}, game);
    const Player& player = game.player(1);
    EXPECT_EQ(player.numberBet, 7.0F);
    EXPECT_EQ(player.numberStake, 10.0F);
    EXPECT_EQ(player.parityChoice, "E");
    EXPECT_EQ(player.parityStake, 5.0F);
    EXPECT_EQ(player.thirdChoice, "F");
    EXPECT_EQ(player.thirdStake, -2.5F);
    EXPECT_EQ(player.chips, 0.0F);  // a stake is not taken when it is placed

    const Screen& screen = script.atEnd();
    EXPECT_EQ(screen.cell(13, 46).code, MARKER);  // the label 7
    EXPECT_EQ(screen.cell(16, 48).code, MARKER);  // EVEN
    EXPECT_EQ(screen.cell(4, 44).code, MARKER);   // 1st THIRD
    for (int row = 20; row <= 23; ++row) {
        EXPECT_EQ(cellsText(screen, row, 1, 75), std::string(75, ' ')) << "row " << row;
    }
}

TEST(BetEntryTest, EnterAloneBetsOnZeroAndSkipsTheSideBets) {
    GameState game;
    // A leftover choice shows that an empty answer overwrites the field rather than leaving it
    // alone.
    game.player(1).parityChoice = "left from an earlier round";
    const GameScript script = betsOf(1, {"", "", "", "", "", ""}, game);
    const Player& player = game.player(1);
    EXPECT_EQ(player.numberBet, 0.0F);
    EXPECT_EQ(player.parityChoice, "");
    EXPECT_EQ(player.thirdChoice, "");
    EXPECT_EQ(script.atEnd().cell(10, 37).code, MARKER);  // the zero pocket
}

TEST(BetEntryTest, ALongThirdAnswerLeavesItsTailBeyondColumn75) {
    GameState game;
    const GameScript script = betsOf(1, {"40", "1", "Even", "1", "FIRST", "1"}, game);
    EXPECT_EQ(game.player(1).parityChoice, "Even");
    EXPECT_EQ(game.player(1).thirdChoice, "FIRST");
    const Screen& screen = script.atEnd();
    // The third is typed from column 75, so "FIRST" fills columns 75 to 79. Clearing ends at
    // column 75 and takes the F, while IRST stays in columns 76 to 79.
    EXPECT_EQ(cellsText(screen, 22, 75, 6), " IRST ");
    // Neither a number off the table nor a whole word marks anything.
    EXPECT_EQ(trimmedRow(screen, 16).find(static_cast<char>(MARKER)), std::string::npos);
    // A mark would have replaced the T in column 44, so the intact label shows that "FIRST" was
    // not taken as F.
    EXPECT_EQ(cellsText(screen, 4, 40, 9), "1st THIRD");
}

TEST(BetEntryTest, LaterPlayersAnswerWithoutTheCallForBets) {
    GameState game;
    // Six answers complete player 1, and player 2's first question finds the queue empty. Row 20
    // is blank by then because clearing after player 1 removed the call.
    GameScript script = betsOf(2, {"7", "1", "", "0", "", "0"}, game);
    const Screen& screen = script.atLastPrompt();
    EXPECT_EQ(trimmedRow(screen, 20), "");
    EXPECT_EQ(trimmedRow(screen, 21), "PLAYER  2");
    EXPECT_EQ(cellsText(screen, 22, 1, 9), "NUMBER ? ");
    EXPECT_EQ(screen.cell(13, 46).code, MARKER);  // player 1's bet is already marked
}

// The table, rows 20 to 23 filled with marks, then the bets of `playerCount` players.
GameScript betsOverMarks(float playerCount, std::initializer_list<std::string_view> lines,
                         GameState& game) {
    // The marks tell a blank that was written from a cell that was never touched, which an empty
    // row could not show.
    return betsAfter(playerCount, lines, game, [](Console& console) {
        for (int row = 20; row <= 23; ++row) {
            console.locate(row, 1);
            console.printText(std::string(80, 'x'), NO_LINE_END);
        }
    });
}

TEST(BetEntryTest, TheCallForBetsCarriesEightBlanksAfterItsWords) {
    GameState game;
    // With no players nothing clears the rows afterwards, so the call stays readable at the end.
    // The row adds up as 9 untouched marks + 23 letters and blanks of text + 8 blanks + 40
    // untouched marks = 80.
    const GameScript script = betsOverMarks(0, {}, game);
    EXPECT_EQ(test::rowText(script.atEnd(), 20), std::string(9, 'x') + "PLACE YOUR BETS, PLEASE" +
                                                     std::string(8, ' ') + std::string(40, 'x'));
}

TEST(BetEntryTest, ClearingBlanksColumns1To75AndLeavesTheLastFive) {
    GameState game;
    // The one-letter "F" sits in column 75, inside the cleared range, so the last five marks are
    // not overwritten by typing.
    const GameScript script = betsOverMarks(1, {"7", "1", "E", "1", "F", "1"}, game);
    const Screen& screen = script.atEnd();
    for (int row = 20; row <= 23; ++row) {
        EXPECT_EQ(test::rowText(screen, row), std::string(75, ' ') + "xxxxx") << "row " << row;
    }
    // Row 23 is cleared last, and the cursor rests just after its 75th blank.
    EXPECT_EQ(screen.cursorRow(), 23);
    EXPECT_EQ(screen.cursorColumn(), 76);
}

TEST(BetEntryTest, NoPlayersMeansOnlyTheCallForBets) {
    // Both counts are below 1, so not even player 1 is asked; the fraction 0.5 is not rounded up
    // to a player.
    for (const float count : {0.5F, -2.0F}) {
        GameState game;
        GameScript script = betsOf(count, {}, game);
        EXPECT_EQ(script.platform.answersAwaited(), 0);
        EXPECT_EQ(trimmedRow(script.atEnd(), 20), "         PLACE YOUR BETS, PLEASE");
    }
}

}  // namespace
}  // namespace monozero
