/*
 * Collects what a range-for over PlayerNumbers yields and compares it with the expected players,
 * for ordinary, fractional and extreme float counts and for a count that changes during the loop.
 */
#include "state/PlayerNumbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace monozero {
namespace {

std::vector<int> playersFor(float playerCount) {
    std::vector<int> numbers;
    for (const int number : PlayerNumbers(playerCount)) {
        numbers.push_back(number);
    }
    return numbers;
}

TEST(PlayerNumbersTest, FromOneUpToTheCountAndNeverBeyondTheTable) {
    struct Case {
        float playerCount;
        std::vector<int> players;
    };
    // Fractions are cut, not rounded: 0.99999994F and 3.9999998F are the floats just below 1 and
    // 4, and give no player and three. NaN gives none.
    const Case cases[] = {
        {0.0F, {}},
        {0.5F, {}},
        {0.99999994F, {}},
        {-2.0F, {}},
        {-std::numeric_limits<float>::infinity(), {}},
        {std::numeric_limits<float>::quiet_NaN(), {}},
        {1.0F, {1}},
        {2.5F, {1, 2}},
        {3.9999998F, {1, 2, 3}},
        {4.0F, {1, 2, 3, 4}},
        {5.0F, {1, 2, 3, 4}},  // a fifth player has no record: five play as four
        {1e30F, {1, 2, 3, 4}},
        {std::numeric_limits<float>::infinity(), {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerCount);
        EXPECT_EQ(playersFor(c.playerCount), c.players);
    }
}

TEST(PlayerNumbersTest, TheCountIsReadOnceBeforeTheFirstPass) {
    float playerCount = 2.0F;
    std::vector<int> numbers;
    // Range-for builds its range and takes both ends once, so raising the variable to 4 in the
    // first pass must not add players 3 and 4.
    for (const int number : PlayerNumbers(playerCount)) {
        numbers.push_back(number);
        playerCount = 4.0F;
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace monozero
