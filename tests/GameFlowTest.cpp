/*
 * Tests the player loop and the letter comparison without a console. The loop is observed through
 * a callback that collects the player numbers it receives, so both the count and the order of the
 * passes are compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/PlayerLoop.h"

namespace monozero {
namespace {

std::vector<int> playersFor(float limit) {
    std::vector<int> numbers;
    forEachPlayer(limit, [&](int number) { numbers.push_back(number); });
    return numbers;
}

TEST(PlayerLoopTest, PassesForPlayersOneUpToTheLimitAndNeverBeyondTheTable) {
    struct Case {
        float limit;
        std::vector<int> players;
    };
    // 0.99999994 and 3.9999998 are the nearest single-precision values below 1 and 4: rounding up
    // would add a player. 1e30 shows that the table size, not the limit, ends the loop.
    const Case cases[] = {
        {0.0F, {}},
        {0.5F, {}},
        {0.99999994F, {}},
        {-2.0F, {}},
        {1.0F, {1}},
        {2.5F, {1, 2}},
        {3.9999998F, {1, 2, 3}},
        {4.0F, {1, 2, 3, 4}},
        {5.0F, {1, 2, 3, 4}},  // a fifth player has no record: five play as four
        {1e30F, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        EXPECT_EQ(playersFor(c.limit), c.players);
    }
}

TEST(PlayerLoopTest, TheLimitIsReadOnceBeforeTheFirstPass) {
    float playerCount = 2.0F;
    std::vector<int> numbers;
    forEachPlayer(playerCount, [&](int number) {
        numbers.push_back(number);
        // Raises the caller's variable during the passes; the loop holds its own copy of 2, so
        // players 3 and 4 never appear.
        playerCount = 4.0F;
    });
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
}

TEST(ChoiceMatchesTest, OnlyTheSameSingleByteMatches) {
    struct Case {
        const char* answer;
        const char* letter;
        bool matches;
    };
    // Case counts here: "y" does not match "Y". The other rows cover wrong lengths, padding, a
    // digit that resembles the letter, and a byte outside ASCII.
    const Case cases[] = {
        {"Y", "Y", true},   {"y", "y", true},    {"y", "Y", false},    {"Y", "y", false},
        {"", "Y", false},   {"YES", "Y", false}, {"YY", "Y", false},   {" Y", "Y", false},
        {"Y ", "Y", false}, {"0", "O", false},   {"\xE9", "e", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(choiceMatches(c.answer, c.letter), c.matches);
    }
}

}  // namespace
}  // namespace monozero
