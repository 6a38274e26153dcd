#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "betting/Settlement.h"
#include "console/Console.h"
#include "console/backends/scripted/ScriptedPlatform.h"
#include "state/GameState.h"

namespace monozero {
namespace {

struct Bets {
    float chips;
    float number;
    float numberStake;
    std::string parity;
    float parityStake;
    std::string third;
    float thirdStake;
};

Player playerWith(const Bets& bets) {
    Player player;
    player.chips = bets.chips;
    player.numberBet = bets.number;
    player.numberStake = bets.numberStake;
    player.parityChoice = bets.parity;
    player.parityStake = bets.parityStake;
    player.thirdChoice = bets.third;
    player.thirdStake = bets.thirdStake;
    return player;
}

class SettlementTest : public ::testing::Test {
  protected:
    float settle(const Bets& bets, float winningNumber) {
        Player player = playerWith(bets);
        settlePlayer(console_, player, winningNumber);
        return player.chips;
    }

    ScriptedPlatform platform_;
    Console console_{platform_};
};

TEST_F(SettlementTest, WorkedExamplesBalanceAfterEachOfTheThreeBets) {
    struct Case {
        Bets bets;
        float winningNumber;
        float afterNumber;
        float afterParity;
        float afterThird;
    };
    const Case cases[] = {
        {{100, 17, 10, "E", 5, "F", 5}, 17, 450, 445, 440},
        {{1000, 0, 0, "o", 100, "T", 50}, 0, 1000, 900, 850},
        {{20, 5, 30, "O", 10, "f", 10}, 5, 1070, 1090, 1120},
        {{10, 3, 50, "", 0, "", 0}, 4, -40, -40, -40},
        {{100, 8, 0, "Even", 20, "", 0}, 8, 100, 80, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bets.chips);
        // A stake of 0 changes nothing whether its bet wins or loses, so dropping the later
        // stakes shows the balance each settlement leaves for the next.
        Bets numberOnly = c.bets;
        numberOnly.parityStake = 0;
        numberOnly.thirdStake = 0;
        Bets withoutThird = c.bets;
        withoutThird.thirdStake = 0;
        EXPECT_EQ(settle(numberOnly, c.winningNumber), c.afterNumber);
        EXPECT_EQ(settle(withoutThird, c.winningNumber), c.afterParity);
        EXPECT_EQ(settle(c.bets, c.winningNumber), c.afterThird);
    }
}

TEST_F(SettlementTest, OnlyTheExactLetterInEitherCaseWinsASideBet) {
    struct Case {
        const char* parity;
        const char* third;
        float winningNumber;
        float expected;  // from 100 chips, 10 on each side bet, no number stake
    };
    const Case cases[] = {
        {"E", "S", 14, 150},                           // both won: +20 +30
        {"e", "s", 14, 150},                           // the small letters are the same bets
        {"Even", "S", 14, 120},                        // a whole word is no choice
        {"EVEN", "s", 14, 120}, {"EE", "SS", 14, 80},  // nor is a doubled letter
        {"O", "F", 13, 110},                           // 13 is odd but in the second third
        {"0", "S", 13, 120},                           // the digit zero is not the letter O
        {"o", "T", 25, 150},                           // the first number of the last third
        {"E", "F", 12, 150},                           // the last number of the first third
        {"E", "S", 24, 150},    {"E", "T", 36, 150},
        {"E", "F", 0, 80},                        // zero loses every side bet, whatever was chosen
        {"O", "T", 0, 80},      {"", "", 7, 80},  // a stake after an empty choice is lost in full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parity) + "/" + c.third + " on " +
                     std::to_string(c.winningNumber));
        EXPECT_EQ(settle({100, -1, 0, c.parity, 10, c.third, 10}, c.winningNumber), c.expected);
    }
}

TEST_F(SettlementTest, TheNumberBetWinsOnlyOnEqualStoredValues) {
    struct Case {
        float number;
        float winningNumber;
        float expected;  // from 100 chips with 2 on the number
    };
    const Case cases[] = {
        {17.0F, 17.0F, 170}, {17.5F, 17.0F, 98}, {17.5F, 18.0F, 98},
        {-0.0F, 0.0F, 170},  // negative zero equals zero
        {0.0F, 0.0F, 170},   {37.0F, 36.0F, 98}, {-1.0F, 0.0F, 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(settle({100, c.number, 2, "", 0, "", 0}, c.winningNumber), c.expected);
    }
}

TEST_F(SettlementTest, NegativeStakesTurnTheFormulasAround) {
    // Lost with a negative stake raises the balance; won lowers it.
    EXPECT_EQ(settle({10, 5, -4, "", 0, "", 0}, 6), 14);
    EXPECT_EQ(settle({10, 5, -4, "", 0, "", 0}, 5), -130);
    EXPECT_EQ(settle({10, 5, 0, "O", -4, "F", -1}, 5), -1);
}

TEST_F(SettlementTest, EachBalanceIsFormedWideAndRoundedOnceToNearestEven) {
    struct Case {
        Bets bets;
        float winningNumber;
        float expected;
    };
    const Case cases[] = {
        // 35 x 16777215 alone would round to 587202496; formed wide the sum is exactly 29.
        {{-587202496.0F, 1, 16777215, "", 0, "", 0}, 1, 29},
        // 16777217 lies halfway between two singles: the even one is kept.
        {{16777216.0F, 1, -1, "", 0, "", 0}, 2, 16777216.0F},
        {{16777216.0F, 1, -3, "", 0, "", 0}, 2, 16777220.0F},
        // Each of the three updates is stored before the next: +1 three times is lost each time.
        {{16777216.0F, 1, -1, "E", -1, "T", -1}, 3, 16777216.0F},
        // Far above the whole numbers, still inside the single range.
        {{0, 1, std::ldexp(1.0F, 122), "", 0, "", 0}, 1, std::ldexp(35.0F, 122)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bets.chips);
        EXPECT_EQ(settle(c.bets, c.winningNumber), c.expected);
    }
}

TEST_F(SettlementTest, SettlesThePlayersOfThePlayerLoopOnly) {
    GameState game;
    game.playerCount = 2.5F;
    game.winningNumber = 9;
    for (int number = 1; number <= MAX_PLAYERS; ++number) {
        game.player(number) = playerWith({100, 9, 1, "", 0, "", 0});
    }
    settleBets(console_, game);
    EXPECT_EQ(game.player(1).chips, 135);
    EXPECT_EQ(game.player(2).chips, 135);
    EXPECT_EQ(game.player(3).chips, 100);
    EXPECT_EQ(game.player(4).chips, 100);
}

}  // namespace
}  // namespace monozero
