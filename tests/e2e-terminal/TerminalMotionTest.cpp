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

// A terminal that shows sixel pictures and answers the questions as the program starts, but
// never again, not even whether it has drawn a frame: while the first of those questions is
// young, every frame of pictures is held back as if the terminal were behind, and the game goes
// on all the same. Before each key wait the latest picture held back must go, the results'
// frame included, whether or not its change comes half a second after the one before under
// reduced motion.
TEST(TerminalMotion, ThePictureHeldBackGoesBeforeTheKeyWaitAndTheGameDoesNotStall) {
    constexpr std::string_view XTERM_ANSWERS =
        "\x1bP>|XTerm(379)\x1b\\\x1b[?2;0;640;400S\x1b[?63;1;2;4;6;9;15;16;22;28c";
    for (const char* reducedMotion : {static_cast<const char*>(nullptr), "1"}) {
        SCOPED_TRACE(reducedMotion ? "reduced motion" : "full motion");
        PtyGame game(
            PtyGame::Settings{{"TERM", "xterm"}, {"MONOZERO_REDUCED_MOTION", reducedMotion}},
            PtyGame::Launch{.xPixels = 640, .yPixels = 400});
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.readUntil("\x1b[c", 0)) << "the program asks about pictures";
        ASSERT_TRUE(game.type(XTERM_ANSWERS));
        ASSERT_TRUE(game.readUntil("NUMBER OF PLAYERS", 0));
        // The whole round at once, so that the spin comes while the questions are young.
        const std::size_t before = game.outputSize();
        const auto typed = Clock::now();
        ASSERT_TRUE(game.type("1\r100\r17\r10\r\r\r\r\r"));
        EXPECT_TRUE(game.readUntil("\x1bP", before)) << "no pictures";
        EXPECT_TRUE(game.readUntil("PLAY AGAIN", before, 6s)) << "the results were never shown";
        EXPECT_GE(Clock::now() - typed, 1500ms) << "the spin keeps its length";
    }
}

}  // namespace
}  // namespace monozero::test
