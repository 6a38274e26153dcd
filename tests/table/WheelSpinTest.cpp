#include "table/WheelSpin.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "console/backends/scripted/ScriptedPlatform.h"
#include "console/graphics/Graphics.h"
#include "support/RecordingPlatform.h"
#include "support/TablePixels.h"
#include "table/BetMarkers.h"
#include "table/ResultBox.h"
#include "table/TableLayout.h"

namespace monozero {
namespace {

constexpr double TABLE_SPOKES[] = {0.1, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0};
constexpr double TURNED_SPOKES[] = {0.25, 0.75, 1.25, 1.75, 2.25, 2.75, 3.25,
                                    3.75, 4.25, 4.75, 5.25, 5.75, 6.2};

struct Area {
    int left, top, right, bottom;
    bool holds(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// A table with bets of several players on it, as it stands when the wheel starts.
void setUpRound(Console& console, GameState& game) {
    drawTable(console);
    game.playerCount = 3.0F;
    game.player(1).numberBet = 0.0F;
    game.player(1).parityChoice = "E";
    game.player(2).numberBet = 36.0F;
    game.player(2).thirdChoice = "f";
    game.player(3).numberBet = 14.0F;
    game.player(3).parityChoice = "o";
    game.player(3).thirdChoice = "T";
    for (int number = 1; number <= 3; ++number) {
        markBets(console, number, game.player(number));
    }
}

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
    WheelSpinTest() { setUpRound(console, game); }

    test::RecordingPlatform platform;
    Console console{platform};
    GameState game;
    const std::vector<Point> outerRim = test::circlePixels(WHEEL_CENTRE, OUTER_RIM_RADIUS);
    const std::vector<Point> innerRim = test::circlePixels(WHEEL_CENTRE, INNER_RIM_RADIUS);
};

TEST_F(WheelSpinTest, LeavesTheTableButAFewDarkPixelsNearTheHub) {
    const Screen before = console.screen();
    spinWheel(console);

    const Area nearHub{138, 73, 162, 77};
    for (const Point& p : test::differingPixels(before, console.screen())) {
        EXPECT_TRUE(nearHub.holds(p)) << p.x << "," << p.y;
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

// What one presented picture of the spin shows of the rims.
enum class Rims {
    Whole,      // both rims lit, as on the table
    ShortArcs,  // only the outer rim's arcs between the turned angles lit
    Dark,       // both rims blanked
    Other,
};

std::ostream& operator<<(std::ostream& out, Rims rims) {
    constexpr const char* NAMES[] = {"Whole", "ShortArcs", "Dark", "Other"};
    return out << NAMES[static_cast<int>(rims)];
}

TEST_F(WheelSpinTest, EveryPassShowsTheShortArcsFlashOnAndOffOverBothSetsOfSpokes) {
    // The outer rim's arcs between the two angles of each turned wedge, and the turned spokes,
    // which are drawn again in every pass and so keep the rim pixels they cross.
    Screen arcsAlone;
    arcsAlone.enterGraphics();
    Screen wedgesAlone = arcsAlone;
    for (const Wedge& wedge : TURNED_WEDGES) {
        drawArcPixels(arcsAlone, WHEEL_CENTRE.x, WHEEL_CENTRE.y, OUTER_RIM_RADIUS, -wedge.start,
                      -wedge.end, FOREGROUND);
        drawArcPixels(wedgesAlone, WHEEL_CENTRE.x, WHEEL_CENTRE.y, OUTER_RIM_RADIUS, wedge.start,
                      wedge.end, FOREGROUND);
    }
    const std::vector<Point> shortArcs = test::litPixels(arcsAlone);
    const auto offTheWedges = [&](const std::vector<Point>& rim) {
        std::vector<Point> left;
        for (const Point& p : rim) {
            if (!wedgesAlone.pixel(p.x, p.y)) {
                left.push_back(p);
            }
        }
        return left;
    };
    const std::vector<Point> restOfOuterRim = offTheWedges(outerRim);
    const std::vector<Point> innerRimOffSpokes = offTheWedges(innerRim);
    ASSERT_FALSE(restOfOuterRim.empty());
    const auto rimsOf = [&](const Screen& frame) {
        if (allLit(frame, outerRim) && allLit(frame, innerRim)) {
            return Rims::Whole;
        }
        if (allDark(frame, innerRimOffSpokes) && allDark(frame, restOfOuterRim)) {
            if (allLit(frame, shortArcs)) {
                return Rims::ShortArcs;
            }
            if (allDark(frame, shortArcs)) {
                return Rims::Dark;
            }
        }
        return Rims::Other;
    };

    const Screen table = console.screen();
    const std::size_t framesBefore = platform.frames().size();
    spinWheel(console);
    const std::vector<Screen> frames(platform.frames().begin() + framesBefore,
                                     platform.frames().end());

    // The pause comes first and draws nothing. The first pass lights the turned spokes over the
    // whole wheel and blanks the rims; each later pass flashes the short arcs on and off.
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().bitmap(), table.bitmap());
    // Ten passes, counted here rather than taken from the code under test.
    constexpr int PASSES = 10;
    std::vector<Rims> expected{Rims::Whole, Rims::Dark};
    for (int pass = 2; pass <= PASSES; ++pass) {
        expected.push_back(Rims::ShortArcs);
        expected.push_back(Rims::Dark);
    }
    std::vector<Rims> shown;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        const Screen& frame = frames[i];
        shown.push_back(rimsOf(frame));
        for (double angle : TABLE_SPOKES) {
            EXPECT_TRUE(test::spokeCoverage(frame, WHEEL_CENTRE, OUTER_RIM_RADIUS, angle).whole())
                << angle;
        }
        for (double angle : TURNED_SPOKES) {
            EXPECT_TRUE(test::spokeCoverage(frame, WHEEL_CENTRE, OUTER_RIM_RADIUS, angle).whole())
                << angle;
        }
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(WheelSpinTest, TakesAboutASecondOnADisplayThatWaits) {
    spinWheel(console);
    const auto waited = platform.scripted().pausedFor();
    EXPECT_GE(waited, std::chrono::milliseconds(500));
    EXPECT_LE(waited, std::chrono::milliseconds(2500));
}

// After the spin and the result box, nothing outside the box differs from the table with its
// markers: the box hides every pixel the spin left dark.
struct ResultCase {
    float winningNumber;
    int boxRightInRow10;
};

class SpinAndResultTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(SpinAndResultTest, NoPixelOutsideTheResultBoxDiffersFromTheMarkedTable) {
    ScriptedPlatform platform;
    Console console{platform};
    GameState game;
    setUpRound(console, game);
    const Screen marked = console.screen();

    spinWheel(console);
    game.winningNumber = GetParam().winningNumber;
    showWinningNumber(console, game);

    const Area box{120, 64, 175, 87};
    const Area numberRow{120, 72, GetParam().boxRightInRow10, 79};
    const std::vector<Point> changed = test::differingPixels(marked, console.screen());
    EXPECT_FALSE(changed.empty());  // the box darkens the hub
    for (const Point& p : changed) {
        EXPECT_TRUE(box.holds(p) || numberRow.holds(p)) << p.x << "," << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(WinningNumbers, SpinAndResultTest,
                         ::testing::Values(ResultCase{0.0F, 175}, ResultCase{7.0F, 175},
                                           ResultCase{36.0F, 183}));

}  // namespace
}  // namespace monozero
