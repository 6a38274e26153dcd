/*
 * Tests the wheel's flicker by comparing pixels of the screen before, during and after it. Each
 * test starts from a table with three players' markers already on it, so damage to the markers
 * would show up as well. The fixture's recording platform keeps the frames that were shown and the
 * time spent waiting, while the parameterised test goes one stage further and prints the result
 * box over the hub.
 */
#include "table/WheelSpin.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/scripted/ScriptedPlatform.h"
#include "support/RecordingPlatform.h"
#include "support/TablePixels.h"
#include "table/BetMarkers.h"
#include "table/ResultBox.h"
#include "table/TableLayout.h"

namespace monozero {
namespace {

// The wedge angles of the table without their minus signs; 5.5 belongs to two wedges but is listed
// once, which gives 13 spokes from 7 wedges.
constexpr double TABLE_SPOKES[] = {0.1, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0};
constexpr double TURNED_SPOKES[] = {0.25, 0.75, 1.25, 1.75, 2.25, 2.75, 3.25,
                                    3.75, 4.25, 4.75, 5.25, 5.75, 6.2};

// A pixel rectangle whose four edges all belong to it.
struct Area {
    int left, top, right, bottom;
    bool holds(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// A table with bets of several players on it, as it stands when the wheel starts.
void setUpRound(Console& console, GameState& game) {
    drawTable(console, game);
    game.playerCount = 3.0F;
    // The bets cover zero, a two-digit number in the last grid column, and letters in both cases.
    game.player(1).numberBet = 0.0F;
    game.player(1).parityChoice = "E";
    game.player(2).numberBet = 36.0F;
    game.player(2).thirdChoice = "f";
    game.player(3).numberBet = 14.0F;
    game.player(3).parityChoice = "o";
    game.player(3).thirdChoice = "T";
    for (int number = 1; number <= 3; ++number) {
        markBets(console, game.player(number));
    }
}

// Not the opposite of allDark: a partly lit set of points fails both.
bool allLit(const Screen& screen, const std::vector<Point>& points) {
    for (const Point& p : points) {
        if (!screen.pixel(p.x, p.y)) {
            return false;
        }
    }
    return true;
}

bool allDark(const Screen& screen, const std::vector<Point>& points) {
    for (const Point& p : points) {
        if (screen.pixel(p.x, p.y)) {
            return false;
        }
    }
    return true;
}

class WheelSpinTest : public ::testing::Test {
  protected:
    // The members below are initialised before this body runs, so the console and the game are
    // ready for drawing.
    WheelSpinTest() { setUpRound(console, game); }

    test::RecordingPlatform platform;
    // Built on the platform, which therefore has to be declared first.
    Console console{platform};
    GameState game;
    const std::vector<Point> outerRim = test::circlePixels(WHEEL_CENTRE, OUTER_RIM_RADIUS);
    const std::vector<Point> innerRim = test::circlePixels(WHEEL_CENTRE, INNER_RIM_RADIUS);
};

TEST_F(WheelSpinTest, LeavesTheTableButAFewDarkPixelsNearTheHub) {
    // A copy, because the spin goes on drawing on the console's own screen.
    const Screen before = console.screen();
    spinWheel(console, game);

    // Reaches 12 pixels to each side of the wheel's centre (150, 75) and 2 pixels above and below
    // it.
    const Area nearHub{138, 73, 162, 77};
    for (const Point& p : test::differingPixels(before, console.screen())) {
        EXPECT_TRUE(nearHub.holds(p)) << p.x << "," << p.y;
        // A changed pixel must have gone dark: the spin may lose pixels here but not leave extra
        // ones lit.
        EXPECT_FALSE(console.screen().pixel(p.x, p.y)) << p.x << "," << p.y;
    }
    EXPECT_TRUE(allLit(console.screen(), outerRim));
    EXPECT_TRUE(allLit(console.screen(), innerRim));
    for (double angle : TURNED_SPOKES) {
        EXPECT_TRUE(
            test::spokeCoverage(console.screen(), WHEEL_CENTRE, OUTER_RIM_RADIUS, angle).none())
            << angle;
    }
}

TEST_F(WheelSpinTest, EveryPassIsShownWithBothSetsOfSpokesAndNoRims) {
    const Screen table = console.screen();
    // Frames shown during the set-up are skipped, so the list below starts with the spin's own
    // first frame.
    const std::size_t framesBefore = platform.frames().size();
    spinWheel(console, game);
    const std::vector<Screen> frames(platform.frames().begin() + framesBefore,
                                     platform.frames().end());

    // One frame for the pause and at least one per pass, 11 in all. The assertion ends the test on
    // failure, since front() needs a frame to read.
    ASSERT_GE(frames.size(), 1U + SPIN_PASSES);
    // The pause comes first and draws nothing.
    EXPECT_EQ(frames.front().bitmap(), table.bitmap());
    int passesShown = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        const Screen& frame = frames[i];
        EXPECT_TRUE(allDark(frame, outerRim));
        EXPECT_TRUE(allDark(frame, innerRim));
        for (double angle : TABLE_SPOKES) {
            EXPECT_TRUE(test::spokeCoverage(frame, WHEEL_CENTRE, OUTER_RIM_RADIUS, angle).whole())
                << angle;
        }
        for (double angle : TURNED_SPOKES) {
            EXPECT_TRUE(test::spokeCoverage(frame, WHEEL_CENTRE, OUTER_RIM_RADIUS, angle).whole())
                << angle;
        }
        ++passesShown;
    }
    EXPECT_GE(passesShown, SPIN_PASSES);
}

TEST_F(WheelSpinTest, TakesAboutASecondOnADisplayThatWaits) {
    spinWheel(console, game);
    // A pause of 500 ms and ten passes with two holds of 50 ms add up to 1500 ms, well inside the
    // bounds.
    const auto waited = platform.scripted().pausedFor();
    EXPECT_GE(waited, std::chrono::milliseconds(500));
    EXPECT_LE(waited, std::chrono::milliseconds(2500));
}

// After the spin and the result box, nothing outside the box differs from the table with its
// markers: the box hides every pixel the spin left dark.
struct ResultCase {
    float winningNumber;
    // The last pixel column the number's row may change; a second digit makes that row one 8-pixel
    // cell longer, 183 instead of 175.
    int boxRightInRow10;
};

class SpinAndResultTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(SpinAndResultTest, NoPixelOutsideTheResultBoxDiffersFromTheMarkedTable) {
    ScriptedPlatform platform;
    Console console{platform};
    GameState game;
    setUpRound(console, game);
    // Taken after the markers and before the spin, so the comparison covers the effects of both
    // the spin and the box.
    const Screen marked = console.screen();

    spinWheel(console, game);
    // Set directly instead of drawn, so that each case knows how wide its number prints.
    game.winningNumber = GetParam().winningNumber;
    showWinningNumber(console, game);

    // Seven 8-pixel cells from column 16 give x 120 to 175, and rows 9 to 11 give y 64 to 87. Row
    // 10 alone is y 72 to 79.
    const Area box{120, 64, 175, 87};
    const Area numberRow{120, 72, GetParam().boxRightInRow10, 79};
    const std::vector<Point> changed = test::differingPixels(marked, console.screen());
    EXPECT_FALSE(changed.empty());  // the box darkens the hub
    for (const Point& p : changed) {
        EXPECT_TRUE(box.holds(p) || numberRow.holds(p)) << p.x << "," << p.y;
    }
}

// Zero and 7 print one digit and stay within the box; 36 needs the wider middle row.
INSTANTIATE_TEST_SUITE_P(WinningNumbers, SpinAndResultTest,
                         ::testing::Values(ResultCase{0.0F, 175}, ResultCase{7.0F, 175},
                                           ResultCase{36.0F, 183}));

}  // namespace
}  // namespace monozero
