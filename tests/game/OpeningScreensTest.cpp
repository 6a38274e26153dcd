/*
 * Checks the screens before and after play: the opening text, the prompts for the player count and
 * the chips, and the closing notice. Some tests play the whole scripted game, and others hand a
 * single step a console and, where needed, a GameState built by hand. The queued answers decide
 * how far a played game gets: when they run out, it stops with INPUT_PAST_END at the open prompt.
 * A screen is therefore read either as it stood at the last prompt or as it was left at the end.
 * Rows and columns count from 1, so text after nine blanks begins in column 10.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/ClosingScreen.h"
#include "game/OpeningScreen.h"
#include "game/PlayerSetup.h"
#include "state/GameState.h"
#include "support/ClosingNoticeLayout.h"
#include "support/GameScript.h"
#include "support/ScreenText.h"

namespace monozero {
namespace {

using test::cellsText;
using test::GameScript;
using test::rowText;
using test::trimmedRow;

// The index of the first non-blank equals the number of blanks before it. A row without text gives
// npos, which the cast turns into -1, so it cannot pass for a row with no indent.
int leadingSpaces(const std::string& row) {
    return static_cast<int>(row.find_first_not_of(' '));
}

TEST(OpeningScreenTest, TitleCreditsAndTwoParagraphsSitOnTheirRows) {
    GameScript script;
    // With no answers queued the game stops at its first prompt, which leaves the full opening
    // screen to inspect.
    EXPECT_EQ(script.play().errorNumber, test::INPUT_PAST_END);
    const Screen& screen = script.atLastPrompt();

    EXPECT_EQ(trimmedRow(screen, 1), std::string(29, ' ') + "MONOZERO");
    const std::string credit = trimmedRow(screen, 2);
    EXPECT_EQ(leadingSpaces(credit), 26);
    // The trimmed length still includes the indent: 26 blanks and 23 characters of text.
    EXPECT_EQ(credit.size(), 26U + 23U);
    const std::string preparedBy = trimmedRow(screen, 3);
    EXPECT_EQ(leadingSpaces(preparedBy), 20);
    EXPECT_EQ(preparedBy.size(), 20U + 34U);

    // The paragraphs: rows 5-10 and 12-18, each opening with four spaces, framed by empty rows.
    for (const int empty : {4, 11, 19}) {
        EXPECT_EQ(trimmedRow(screen, empty), "") << "row " << empty;
    }
    std::size_t longest = 0;
    for (int row = 5; row <= 18; ++row) {
        if (row == 11) {
            continue;
        }
        const std::string line = trimmedRow(screen, row);
        // An assertion that ends the test, since the indent and length checks below mean nothing
        // for a row without text.
        ASSERT_FALSE(line.empty()) << "row " << row;
        const bool opensParagraph = row == 5 || row == 12;
        EXPECT_EQ(leadingSpaces(line), opensParagraph ? 4 : 0) << "row " << row;
        longest = std::max(longest, line.size());
    }
    EXPECT_EQ(longest, 79U);  // no line reaches the last column, so none wraps

    std::string instructions;
    for (int row = 5; row <= 18; ++row) {
        // The rows are joined with one blank so that a phrase broken across two rows, such as "35
        // to" and "1", is still found.
        instructions += trimmedRow(screen, row) + " ";
    }
    for (const char* fact : {"35 to 1", "2 to 1", "3 to 1", "1,000", "O (zero) to 36", "Enter"}) {
        EXPECT_NE(instructions.find(fact), std::string::npos) << fact;
    }
}

TEST(OpeningScreenTest, PlayerCountPromptOnRow20WithTheHintBelowIt) {
    GameScript script;
    script.play();
    const Screen& screen = script.atLastPrompt();
    EXPECT_EQ(trimmedRow(screen, 20), "         NUMBER OF PLAYERS (max. 4)?");
    EXPECT_EQ(trimmedRow(screen, 21), "         0 to end game and exit");
    EXPECT_EQ(script.platform.lastCursor().row, 20);
    // Nine blanks and the 27 characters of the prompt fill columns 1 to 36; one blank follows, so
    // typing starts in column 38.
    EXPECT_EQ(script.platform.lastCursor().column, 38);
}

TEST(PlayerSetupTest, ThePlayerCountIsStoredExactlyAsTyped) {
    struct Case {
        const char* answer;
        float playerCount;
    };
    // Nothing limits or rounds the count: above four, fractional and negative alike.
    const Case cases[] = {{"5", 5.0F},   {"7.5", 7.5F},   {"2.5", 2.5F}, {"-2", -2.0F},
                          {"0.5", 0.5F}, {"1E30", 1e30F}, {"4", 4.0F},   {"", 0.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        GameScript script;
        script.answers({c.answer});
        GameState game;
        // Only the question is run, without the opening screen, so row 20 holds nothing but what
        // the prompt and the answer put there.
        script.run([&](Console& console) { askPlayerCount(console, game); });
        EXPECT_EQ(game.playerCount, c.playerCount);
        // The 29 is the prompt's 27 characters, the blank after it and one blank behind the
        // answer. That last blank shows that nothing follows what was typed.
        EXPECT_EQ(rowText(script.atEnd(), 20).substr(9, 29 + std::string(c.answer).size()),
                  std::string("NUMBER OF PLAYERS (max. 4)? ") + c.answer + " ");
    }
}

TEST(PlayerSetupTest, EachPurchaseIsAskedOnRows22And23AndClearedBeforeTheNext) {
    GameScript script;
    script.answers({"3", "12345678"});  // the second purchase is left waiting
    EXPECT_EQ(script.play().errorNumber, test::INPUT_PAST_END);
    // Three prompts were reached: the count, player 1's purchase and player 2's purchase, which
    // found no answer.
    EXPECT_EQ(script.platform.answersAwaited(), 3);
    const Screen& screen = script.atLastPrompt();

    EXPECT_EQ(trimmedRow(screen, 20), "         NUMBER OF PLAYERS (max. 4)? 3");
    EXPECT_EQ(trimmedRow(screen, 21), "         0 to end game and exit");
    EXPECT_EQ(trimmedRow(screen, 22), "         PLAYER  2");
    // The blanks stop at column 44: the last character of an eight-character answer stays.
    EXPECT_EQ(trimmedRow(screen, 23),
              "         HOW MANY CHIPS (max. 1000)?" + std::string(8, ' ') + "8");
    // The leftover digit does not move the input position: player 2 types from the same column as
    // player 1.
    EXPECT_EQ(script.platform.lastCursor().column, 38);
}

TEST(PlayerSetupTest, ThePurchaseRowsAreBlankedFromColumn10ForTheirWidthsOnly) {
    // Rows 22 and 23 full of marks show exactly which cells the purchase blanks afterwards.
    GameScript script;
    script.answers({"5"});
    GameState game;
    // The purchase loop takes its passes from this count, so it is set by hand to get exactly one
    // purchase.
    game.playerCount = 1;
    script.run([&](Console& console) {
        for (const int row : {22, 23}) {
            console.locate(row, 1);
            console.printText(std::string(80, 'x'), NO_LINE_END);
        }
        buyChips(console, game);
    });
    const Screen& screen = script.atEnd();
    // The 21 blanks cover columns 10 to 30; the marks in columns 1 to 9 and 31 to 80 must survive.
    EXPECT_EQ(rowText(screen, 22),
              std::string(9, 'x') + std::string(21, ' ') + std::string(50, 'x'));
    // Here 35 blanks cover columns 10 to 44, wide enough for the prompt and the first seven
    // characters of an answer that starts in column 38.
    EXPECT_EQ(rowText(screen, 23),
              std::string(9, 'x') + std::string(35, ' ') + std::string(36, 'x'));
}

TEST(PlayerSetupTest, PurchasesAboveTheLimitBecomeTheLimitOthersStayAsTyped) {
    struct Case {
        const char* answer;
        float chips;
    };
    // Only the upper end is limited: 1000.5 becomes 1000, while -50 and 12.75 are kept and Enter
    // alone buys 0.
    const Case cases[] = {
        {"1000", 1000.0F}, {"1000.5", 1000.0F}, {"99999", 1000.0F}, {"1E30", 1000.0F},
        {"0", 0.0F},       {"-50", -50.0F},     {"12.75", 12.75F},  {"", 0.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        GameScript script;
        script.answers({c.answer});
        GameState game;
        game.playerCount = 1;
        script.run([&](Console& console) { buyChips(console, game); });
        EXPECT_EQ(game.player(1).chips, c.chips);
        EXPECT_EQ(trimmedRow(script.atEnd(), 22), "");
    }
}

TEST(PlayerSetupTest, OnlyThePlayersOfTheLoopBuyChips) {
    GameScript script;
    script.answers({"10", "20", "30"});
    GameState game;
    // A count of 2.5 gives passes for players 1 and 2 only. Buying must not round the stored count
    // either, which the last check confirms.
    game.playerCount = 2.5F;
    script.run([&](Console& console) { buyChips(console, game); });
    EXPECT_EQ(script.platform.keysLeft(), 3U);  // "30" and its Enter were never read
    EXPECT_EQ(game.player(1).chips, 10.0F);
    EXPECT_EQ(game.player(2).chips, 20.0F);
    EXPECT_EQ(game.player(3).chips, 0.0F);
    EXPECT_EQ(game.playerCount, 2.5F);
}

// Holds what must be true of the notice however the game got there: text mode, the shared layout
// of indents and lengths, and the cursor parked at the start of row 24. The layout says nothing
// about wording, so tests that care about it compare rows themselves.
void expectClosingNotice(const Screen& screen) {
    EXPECT_EQ(screen.mode(), Screen::Mode::Text);
    test::expectClosingNoticeLayout(Screen::ROWS, [&](int row) { return rowText(screen, row); });
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(ClosingScreenTest, NoPlayersShowsTheNoticeAtOnceAndEndsNormally) {
    GameScript script;
    script.answers({"0"});
    const ProgramStop outcome = script.play();
    EXPECT_EQ(outcome.how, StopKind::Normal);
    EXPECT_EQ(script.platform.answersAwaited(), 1);  // no purchase was asked for
    expectClosingNotice(script.atEnd());
    // The notice stays on the text screen the program started on.
    ASSERT_TRUE(script.platform.endedScreen().has_value());
    EXPECT_EQ(rowText(*script.platform.endedScreen(), 2), rowText(script.atEnd(), 2));
}

TEST(ClosingScreenTest, NoticeLooksTheSameAfterADeclinedRound) {
    GameScript none;
    none.answers({"0"});
    none.play();
    GameScript declined;
    // One player buys 100 chips, passes all six bet prompts with Enter alone and then declines the
    // replay.
    declined.answers({"1", "100", "", "", "", "", "", "", "N"});
    EXPECT_EQ(declined.play().how, StopKind::Normal);
    expectClosingNotice(declined.atEnd());
    // Comparing whole rows also catches a difference in wording, which the layout check would let
    // through.
    for (int row = 1; row <= Screen::ROWS; ++row) {
        EXPECT_EQ(rowText(declined.atEnd(), row), rowText(none.atEnd(), row)) << "row " << row;
    }
}

TEST(ClosingScreenTest, TheNoticeIsInTheDefaultColoursWhateverWasSetBefore) {
    GameScript script;
    script.run([](Console& console) {
        // Other colours are set first, so the default attribute and border found afterwards must
        // come from the closing screen itself.
        console.setColours(14, 1, 4);
        showClosingScreen(console);
    });
    const Screen& screen = script.atEnd();
    expectClosingNotice(screen);
    EXPECT_EQ(screen.border(), 0);
    // The sample mixes blank and written cells: the notice's first text begins in row 2, column
    // 21, after 20 blanks, while row 1 is empty.
    for (const int row : {1, 2, 24}) {
        for (const int column : {1, 21, 80}) {
            EXPECT_EQ(screen.cell(row, column).attribute, Screen::DEFAULT_ATTRIBUTE)
                << row << "," << column;
        }
    }
}

TEST(ClosingScreenTest, FromTheGraphicsTableItReturnsToTheTextScreen) {
    GameScript script;
    const ProgramStop outcome = script.run([](Console& console) {
        console.enterGraphicsMode();
        console.drawLine({0, 0}, {639, 199});
        console.locate(3, 3);
        console.printText("left over", LINE_END);
        showClosingScreen(console);
    });
    EXPECT_EQ(outcome.how, StopKind::Normal);
    expectClosingNotice(script.atEnd());
    // This cell held the "l" of "left over". Row 3 carries no text in the notice, so a blank here
    // shows that the old picture was cleared and not merely written over.
    EXPECT_EQ(script.atEnd().cell(3, 3).code, ' ');
}

}  // namespace
}  // namespace monozero
