#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "chance/Clock.h"
#include "chance/RandomGenerator.h"
#include "chance/WinningNumber.h"
#include "console/Console.h"
#include "console/backends/scripted/ScriptedPlatform.h"
#include "state/GameState.h"

namespace monozero {
namespace {

constexpr std::uint32_t TWO_TO_24 = 16777216U;

TEST(RandomGeneratorTest, EveryInstanceStartsAtTheSameFixedState) {
    RandomGenerator used;
    used.reseed(43200.5);
    used.nextFraction();
    const RandomGenerator fresh;
    EXPECT_EQ(fresh.generatorState(), 327680U);
    EXPECT_NE(used.generatorState(), fresh.generatorState());
}

TEST(RandomGeneratorTest, ReseedSetsBits8To23FromTheSeedAndKeepsTheLowByte) {
    struct Case {
        double seed;
        int stepsBefore;  // 0 leaves the low byte at 00, one step brings it to C3
        std::uint32_t stateAfter;
    };
    const Case cases[] = {
        {43200.5, 0, 0x58F500},        // 40E5 xor 1810
        {0.0, 0, 0x000000},            // midnight clears bits 8 to 23
        {0.0, 1, 0x0000C3},            // ... but never the low byte
        {-1.0, 1, 0xBFF0C3},           // the sign sits in the top group: BFF0 xor 0000
        {86399.9921875, 1, 0x570AC3},  // 40F5 xor 17FF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        RandomGenerator generator;
        for (int step = 0; step < c.stepsBefore; ++step) {
            generator.nextFraction();
        }
        generator.reseed(c.seed);
        EXPECT_EQ(generator.generatorState(), c.stateAfter);
    }
}

TEST(RandomGeneratorTest, FirstDrawsOfARunMatchTheWorkedExamples) {
    struct Case {
        TimeOfDay time;
        float seconds;
        std::uint32_t afterReseed;
        std::uint32_t afterStep;
        double fraction;  // as printed to 7 digits
        float winningNumber;
    };
    const Case cases[] = {
        {{12, 0, 0, 50}, 43200.5F, 5829888U, 13418435U, 0.7998011, 29.0F},
        {{0, 0, 0, 0}, 0.0F, 0U, 12820163U, 0.7641413, 28.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const float seconds = clockSeconds(c.time);
        EXPECT_EQ(seconds, c.seconds);

        RandomGenerator generator;
        generator.reseed(seconds);
        EXPECT_EQ(generator.generatorState(), c.afterReseed);
        const float fraction = generator.nextFraction();
        EXPECT_EQ(generator.generatorState(), c.afterStep);
        EXPECT_EQ(static_cast<double>(fraction), static_cast<double>(c.afterStep) / TWO_TO_24);
        EXPECT_NEAR(fraction, c.fraction, 5e-8);

        RandomGenerator drawing;
        EXPECT_EQ(winningNumberFor(drawing, seconds), c.winningNumber);
    }
}

TEST(RandomGeneratorTest, LowByteRunsItsOwnCycleOf256RoundsWhateverTheReseeds) {
    RandomGenerator generator;
    std::uint32_t low = 0;  // the low byte of the starting state
    std::set<std::uint32_t> seen;
    for (int round = 0; round < 256; ++round) {
        // Arbitrary clock values, repeated ones included: they must not matter.
        generator.reseed(static_cast<double>(round % 7) * 1234.56);
        generator.nextFraction();
        low = (253U * low + 195U) % 256U;
        ASSERT_EQ(generator.generatorState() & 0xFFU, low) << "round " << round;
        if (round == 0) {
            EXPECT_EQ(low, 195U);
        }
        seen.insert(low);
    }
    EXPECT_EQ(seen.size(), 256U);
}

TEST(RandomGeneratorTest, TwoRoundsWithTheSameClockDrawFromDifferentStates) {
    RandomGenerator generator;
    generator.reseed(43200.5);
    generator.nextFraction();
    const std::uint32_t first = generator.generatorState();
    generator.reseed(43200.5);
    EXPECT_EQ(generator.generatorState(), 0x58F500U | (first & 0xFFU));
    generator.nextFraction();
    EXPECT_NE(generator.generatorState(), first);
}

TEST(ClockTest, SecondsSinceMidnightRoundToTheNearestSingle) {
    EXPECT_EQ(clockSeconds({23, 59, 59, 99}), 86399.9921875F);
    EXPECT_EQ(clockSeconds({0, 0, 1, 5}), 1.05F);
    EXPECT_EQ(clockSeconds({1, 2, 3, 4}), 3723.04F);
}

TEST(ClockTest, EveryTimeOfDayGivesTheSingleNearestToItsExactValue) {
    // Checked against the neighbours by exact arithmetic: f x 100 is exact in extended
    // precision, so the distance to the whole number of hundredths is exact too.
    for (int hundredths = 0; hundredths < 8640000; ++hundredths) {
        const TimeOfDay time{hundredths / 360000, hundredths / 6000 % 60, hundredths / 100 % 60,
                             hundredths % 100};
        const float seconds = clockSeconds(time);
        const auto distance = [hundredths](float value) {
            return std::fabs(static_cast<long double>(value) * 100.0L - hundredths);
        };
        const long double own = distance(seconds);
        ASSERT_LT(own, distance(std::nextafter(seconds, 1e9F))) << hundredths;
        ASSERT_LT(own, distance(std::nextafter(seconds, -1e9F))) << hundredths;
    }
}

TEST(DrawTest, PocketIsTheExactFloorOfTheFractionTimes37ForEveryState) {
    // A product rounded to single precision first would reach the next pocket for the few
    // states just below a boundary; the integer form is the exact one.
    for (std::uint32_t state = 0; state < TWO_TO_24; ++state) {
        const float fraction = static_cast<float>(state) / static_cast<float>(TWO_TO_24);
        const auto expected = static_cast<float>(static_cast<std::uint64_t>(state) * 37U >> 24U);
        ASSERT_EQ(pocketFor(fraction), expected) << state;
    }
}

TEST(DrawTest, DrawReadsTheConsoleClockAndCarriesTheGeneratorOn) {
    ScriptedPlatform platform;
    Console console(platform);
    GameState game;
    RandomGenerator generator;

    platform.setTime({12, 0, 0, 50});
    pickWinningNumber(console, game, generator);
    EXPECT_EQ(game.winningNumber, 29.0F);
    EXPECT_EQ(generator.generatorState(), 13418435U);

    // The same clock again: the low byte has moved on, so the step starts from 58F5C3 and
    // ends on B7897A (0.7169415 of the wheel) instead of CCBFC3; then again from 58F57A.
    pickWinningNumber(console, game, generator);
    EXPECT_EQ(generator.generatorState(), 0xB7897AU);
    EXPECT_EQ(game.winningNumber, 26.0F);
    pickWinningNumber(console, game, generator);
    EXPECT_EQ(generator.generatorState(), 0x7F2655U);
    EXPECT_EQ(game.winningNumber, 18.0F);
}

}  // namespace
}  // namespace monozero
