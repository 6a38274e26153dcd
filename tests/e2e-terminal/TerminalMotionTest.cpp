// The wheel's spin on a pseudo-terminal, timed as it reaches the terminal: as it is, and under
// MONOZERO_REDUCED_MOTION=1, where the picture changes at most three times in any second and
// the spin lasts as long.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "PtyGame.h"

namespace monozero::test {
namespace {

using Clock = PtyGame::Clock;
using namespace std::chrono_literals;

// The changes of the picture from the last bet's Enter to the results: pieces of output that
// come within 10 ms of each other are one frame, the spin's frames being 50 ms apart or more.
std::vector<Clock::time_point> spinFrames(const char* reducedMotion) {
    PtyGame game(PtyGame::Settings{{"MONOZERO_REDUCED_MOTION", reducedMotion}});
    EXPECT_TRUE(game.started());
    EXPECT_TRUE(game.readUntil("NUMBER OF PLAYERS", 0));
    for (const std::string_view answer : {"1", "100", "17", "10", "", "", ""}) {
        EXPECT_TRUE(game.type(std::string(answer) + "\r"));
        // The next prompt, and whatever follows it at once.
        EXPECT_TRUE(game.readUntil("?", game.outputSize()));
        game.readFor(100ms);
    }
    const std::size_t from = game.arrivals().size();
    EXPECT_TRUE(game.type("\r"));
    EXPECT_TRUE(game.readUntil("PLAY AGAIN", game.outputSize()));
    game.readFor(200ms);  // the rest of the results' frame
    std::vector<Clock::time_point> frames;
    for (auto at = game.arrivals().begin() + static_cast<std::ptrdiff_t>(from);
         at != game.arrivals().end(); ++at) {
        if (frames.empty() || *at - frames.back() > 10ms) {
            frames.push_back(*at);
        }
    }
    return frames;
}

std::size_t mostChangesInASecond(const std::vector<Clock::time_point>& frames) {
    std::size_t most = 0;
    for (const auto start : frames) {
        most = std::max<std::size_t>(most, std::count_if(frames.begin(), frames.end(), [&](auto t) {
                                         return t >= start && t <= start + 1s;
                                     }));
    }
    return most;
}

TEST(TerminalMotion, ReducedMotionShowsAtMostThreeChangesASecondAndTheSpinKeepsItsLength) {
    struct Case {
        const char* setting;
        bool calm;
    };
    for (const Case c : {Case{nullptr, false}, Case{"0", false}, Case{"1", true}}) {
        const std::vector<Clock::time_point> frames = spinFrames(c.setting);
        const std::string what =
            c.setting ? std::string("MONOZERO_REDUCED_MOTION=") + c.setting : std::string("unset");
        ASSERT_GE(frames.size(), 2U) << what;
        const auto length = frames.back() - frames.front();
        EXPECT_GE(length, 1450ms) << what;
        EXPECT_LE(length, 1600ms) << what;
        if (c.calm) {
            EXPECT_LE(mostChangesInASecond(frames), 3U) << what;
        } else {
            // The table, twenty flashes 50 ms apart, the results.
            EXPECT_GT(mostChangesInASecond(frames), 10U) << what;
        }
    }
}

}  // namespace
}  // namespace monozero::test
