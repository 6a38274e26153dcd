#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "console/keys/Key.h"
#include "game/RoundCycle.h"
#include "state/GameState.h"
#include "support/GameScript.h"
#include "support/ScreenText.h"

namespace monozero {
namespace {

using test::cellsText;
using test::GameScript;
using test::trimmedRow;

constexpr TimeOfDay NOON_AND_A_HALF{12, 0, 0, 50};  // draws 29, then 26, then 18

// Answers for one player's six prompts with nothing staked.
constexpr std::array<std::string_view, 6> NO_BETS{"", "", "", "", "", ""};

TEST(GameFlowTest, ZeroPlayersEndAtOnceWithoutEverShowingTheTable) {
    // Every spelling of zero, Enter alone and negative zero included, is the count 0.
    for (const char* count : {"0", "", "-0", "0.0", "0E5"}) {
        SCOPED_TRACE(count);
        GameScript script;
        script.answers({count});
        EXPECT_EQ(script.play().how, StopKind::Normal);
        EXPECT_EQ(script.platform.answersAwaited(), 1);
        EXPECT_EQ(script.platform.pausedFor().count(), 0);  // no spin, so no pause either
        EXPECT_EQ(script.atEnd().mode(), Screen::Mode::Text);
        EXPECT_EQ(script.platform.keysLeft(), 0U);
    }
}

TEST(GameFlowTest, OneRoundIsBetSpunSettledAndShown) {
    GameScript script;
    script.at(NOON_AND_A_HALF).answers({"1", "100", "29", "10", "O", "5", "t", "5"});
    EXPECT_EQ(script.play().errorNumber, test::INPUT_PAST_END);  // at the replay prompt
    const Screen& screen = script.atLastPrompt();
    EXPECT_EQ(screen.mode(), Screen::Mode::Graphics);
    // 100 + 10 x 35, + 5 x 2 for odd, + 5 x 3 for the last third.
    EXPECT_EQ(trimmedRow(screen, 20), "# 1            475");
    EXPECT_EQ(trimmedRow(screen, 21), std::string(34, ' ') + "# 29        ODD        3rd THIRD");
    EXPECT_EQ(cellsText(screen, 10, 16, 7), "   29  ");  // the result box over the hub
    EXPECT_EQ(cellsText(screen, 23, 35, 34), "DO YOU WANT TO PLAY AGAIN (Y/N) ? ");
    EXPECT_GT(script.platform.pausedFor().count(), 0);  // the wait before the wheel turns
}

TEST(GameFlowTest, CountsBelowOnePlayRoundsWithoutPlayers) {
    for (const char* count : {"-2", "0.5"}) {
        SCOPED_TRACE(count);
        GameScript script;
        script.at(NOON_AND_A_HALF).answers({count});
        EXPECT_EQ(script.play().errorNumber, test::INPUT_PAST_END);
        // Only the count and then the replay prompt were asked: no purchase, no bets.
        EXPECT_EQ(script.platform.answersAwaited(), 2);
        const Screen& screen = script.atLastPrompt();
        EXPECT_EQ(screen.mode(), Screen::Mode::Graphics);
        EXPECT_EQ(cellsText(screen, 19, 1, 20), "PLAYER    CHIPS LEFT");
        // Without a player nothing clears the call for bets, and no balance line covers it.
        EXPECT_EQ(trimmedRow(screen, 20), "         PLACE YOUR BETS, PLEASE");
        EXPECT_EQ(cellsText(screen, 21, 35, 4), "# 29");
        EXPECT_EQ(cellsText(screen, 23, 35, 9), "DO YOU WA");
    }
}

TEST(GameFlowTest, FractionalCountPlaysTheWholePlayersBelowIt) {
    GameScript script;
    script.at(NOON_AND_A_HALF).answers({"2.5", "100", "200"});
    script.answers(NO_BETS).answers(NO_BETS);
    EXPECT_EQ(script.play().errorNumber, test::INPUT_PAST_END);
    EXPECT_EQ(script.platform.answersAwaited(), 1 + 2 + 12 + 1);
    const Screen& screen = script.atLastPrompt();
    EXPECT_EQ(trimmedRow(screen, 20), "# 1            100");
    EXPECT_EQ(cellsText(screen, 21, 1, 20), "# 2            200  ");
    EXPECT_EQ(trimmedRow(screen, 22), "");
}

TEST(GameFlowTest, FiveOrMorePlayersPlayAsFour) {
    GameScript script;
    script.at(NOON_AND_A_HALF).answers({"5", "1", "2", "3", "4"});
    for (int player = 1; player <= 4; ++player) {
        script.answers(NO_BETS);
    }
    script.answers({"N"});
    EXPECT_EQ(script.play().how, StopKind::Normal);
    EXPECT_EQ(script.platform.answersAwaited(), 1 + 4 + 24 + 1);
    EXPECT_EQ(script.platform.keysLeft(), 0U);
}

TEST(GameFlowTest, CountsAboveFourListFourBalancesAndNoMore) {
    for (const char* count : {"5", "9", "1E30"}) {
        SCOPED_TRACE(count);
        GameScript script;
        script.at(NOON_AND_A_HALF).answers({count, "10", "20", "30", "40"});
        for (int player = 1; player <= 4; ++player) {
            script.answers(NO_BETS);
        }
        EXPECT_EQ(script.play().errorNumber, test::INPUT_PAST_END);  // at the replay prompt
        EXPECT_EQ(script.platform.answersAwaited(), 1 + 4 + 24 + 1);
        const Screen& screen = script.atLastPrompt();
        EXPECT_EQ(trimmedRow(screen, 20), "# 1            10");
        EXPECT_EQ(cellsText(screen, 21, 1, 20), "# 2            20   ");
        EXPECT_EQ(trimmedRow(screen, 22), "# 3            30");
        EXPECT_EQ(cellsText(screen, 23, 1, 20), "# 4            40   ");
        EXPECT_EQ(cellsText(screen, 23, 35, 9), "DO YOU WA");
        EXPECT_EQ(trimmedRow(screen, 24), "");  // no fifth line
    }
}

TEST(GameFlowTest, ReplayStartsAFreshTableAndCarriesTheBalancesOver) {
    GameScript script;
    // Round 1 draws 29: 150 on 7 is lost, 100 becomes -50. Round 2 draws 26 and nothing is
    // staked, so the balance shows as it was carried over.
    script.at(NOON_AND_A_HALF).answers({"1", "100", "7", "150", "", "", "", "", "y"});
    script.answers(NO_BETS);
    EXPECT_EQ(script.play().errorNumber, test::INPUT_PAST_END);
    EXPECT_EQ(script.platform.answersAwaited(), 1 + 1 + 6 + 1 + 6 + 1);
    const Screen& screen = script.atLastPrompt();
    EXPECT_EQ(trimmedRow(screen, 20), "# 1           -50");
    EXPECT_EQ(cellsText(screen, 21, 35, 12), "# 26        ");
    // A new table: the marker of round 1 on the 7 is gone, the label is back; no opening text.
    EXPECT_EQ(cellsText(screen, 13, 46, 1), "7");
    EXPECT_EQ(screen.cell(10, 37).code, 15);  // round 2's Enter alone bets on the zero
    EXPECT_EQ(trimmedRow(screen, 1), "");
}

TEST(GameFlowTest, ResetStakesZeroesTheStakesOfTheLoopAndClearsTheScreen) {
    GameState game;
    game.playerCount = 1;
    for (Player& player : game.players) {
        player = Player{-5, 7, 1, "E", 2, "F", 3};
    }
    GameScript script;
    script.run([&](Console& console) {
        console.printText("old text", LINE_END);
        resetStakes(console, game);
    });
    const Player& first = game.player(1);
    EXPECT_EQ(first.numberStake, 0.0F);
    EXPECT_EQ(first.parityStake, 0.0F);
    EXPECT_EQ(first.thirdStake, 0.0F);
    EXPECT_EQ(first.chips, -5.0F);
    EXPECT_EQ(first.numberBet, 7.0F);
    EXPECT_EQ(first.parityChoice, "E");
    EXPECT_EQ(game.player(2).numberStake, 1.0F);  // outside the loop nothing is touched
    EXPECT_EQ(trimmedRow(script.atEnd(), 1), "");
    EXPECT_EQ(script.atEnd().cursorRow(), 1);
}

TEST(GameFlowTest, ARefusedNumberScrollsTheTableUpThreeRows) {
    GameScript script;
    script.at(NOON_AND_A_HALF).answers({"1", "100", "12abc", "3", "3", "", "", "", ""});
    EXPECT_EQ(script.play().errorNumber, test::INPUT_PAST_END);
    const Screen& screen = script.atLastPrompt();
    // The refusal's line ends and the unplaced stake prompt scroll three times: the top band's
    // labels (row 7) now stand on row 4, the third boxes' labels (row 4) on row 1.
    EXPECT_EQ(cellsText(screen, 1, 40, 9), "1st THIRD");
    EXPECT_EQ(cellsText(screen, 4, 74, 2), "36");
    // The markers keep to their fixed cells: the bet on 3 lands on row 7, not on the moved label.
    EXPECT_EQ(screen.cell(7, 40).code, 15);
    EXPECT_EQ(cellsText(screen, 4, 40, 1), "3");
    EXPECT_EQ(trimmedRow(screen, 20), "# 1            97");
}

TEST(GameFlowTest, AnOverflowingBalanceStopsWithError6OverTheTable) {
    GameScript script;
    script.at(NOON_AND_A_HALF).answers({"1", "100", "29", "1E37", "", "", "", ""});
    const ProgramStop outcome = script.play();
    EXPECT_EQ(outcome.how, StopKind::Error);
    EXPECT_EQ(outcome.errorNumber, 6);
    const Screen& screen = script.atEnd();
    EXPECT_EQ(screen.mode(), Screen::Mode::Graphics);
    EXPECT_EQ(trimmedRow(screen, 20).substr(0, 48),
              "Error 06 occurred in module MONOZR1  at address ");
    EXPECT_EQ(cellsText(screen, 10, 18, 4), " 29 ");  // the result box is still there
    EXPECT_EQ(trimmedRow(screen, 19), "");            // no results: the stop came first
}

TEST(GameFlowTest, OnTheConsoleTheOverflowReportAndTheKeyPromptStandOverTheTable) {
    GameScript script;
    script.platform.setConsole(true);
    script.at(NOON_AND_A_HALF).answers({"1", "100", "29", "1E37", "", "", "", ""});
    script.platform.queueKey(Key::character('x'));  // held back by the pause, then the key
    const ProgramStop outcome = script.play();
    EXPECT_EQ(outcome.errorNumber, 6);
    const Screen& screen = script.atEnd();
    EXPECT_EQ(trimmedRow(screen, 20).substr(0, 48),
              "Error 06 occurred in module MONOZR1  at address ");
    EXPECT_EQ(trimmedRow(screen, 21), "");
    EXPECT_EQ(trimmedRow(screen, 22), "Hit any key to return to system");
    // The table is still drawn around the report: outline, rims, grid and labels.
    for (const Point p : {Point{0, 75}, Point{131, 13}, Point{600, 136}, Point{50, 75},
                          Point{240, 75}, Point{300, 40}, Point{350, 117}}) {
        EXPECT_TRUE(screen.pixel(p.x, p.y)) << p.x << "," << p.y;
    }
    EXPECT_EQ(cellsText(screen, 4, 53, 9), "2nd THIRD");
    EXPECT_EQ(screen.cell(10, 67).code, 15);  // the marker on 29
    EXPECT_EQ(script.platform.keysLeft(), 0U);
    // The return to the start-up text screen clears the picture.
    ASSERT_TRUE(script.platform.endedScreen().has_value());
    EXPECT_EQ(script.platform.endedScreen()->mode(), Screen::Mode::Text);
    EXPECT_EQ(trimmedRow(*script.platform.endedScreen(), 20), "");
}

TEST(GameFlowTest, CtrlCAtABetPromptBreaksRightAfterTheTypedText) {
    GameScript script;
    script.answers({"1", "100"});
    script.platform.queueText("12");
    script.platform.queueKey(Key::character(CTRL_C));
    script.platform.queueLine("never read");
    const ProgramStop outcome = script.play();
    EXPECT_EQ(outcome.how, StopKind::Break);
    EXPECT_EQ(trimmedRow(script.atEnd(), 22), "NUMBER ? 12*Break*");
    EXPECT_EQ(script.platform.keysLeft(), 0U);  // the waiting keys were thrown away
}

TEST(GameFlowTest, CtrlCWaitingThroughTheSpinBreaksAtTheReplayPromptAfterTheResults) {
    GameScript script;
    script.at(NOON_AND_A_HALF).answers({"1", "100", "29", "1", "", "", "", ""});
    script.platform.queueKey(Key::character(CTRL_C));
    const ProgramStop outcome = script.play();
    EXPECT_EQ(outcome.how, StopKind::Break);
    const Screen& screen = script.atEnd();
    EXPECT_EQ(cellsText(screen, 10, 18, 4), " 29 ");  // the spin and the draw ran to the end
    EXPECT_EQ(trimmedRow(screen, 20), "# 1            135");
    EXPECT_EQ(cellsText(screen, 23, 35, 41), "DO YOU WANT TO PLAY AGAIN (Y/N) ? *Break*");
}

TEST(GameFlowTest, TwoRunsInOneProcessDrawTheSameNumbers) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        GameScript script;
        script.at(NOON_AND_A_HALF).answers({"1", "0"}).answers(NO_BETS);
        script.play();
        EXPECT_EQ(cellsText(script.atLastPrompt(), 21, 35, 4), "# 29");
    }
}

}  // namespace
}  // namespace monozero
