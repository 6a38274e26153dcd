#include "console/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace monozero {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

const Clock::time_point START = Clock::time_point{} + 100s;

TEST(FramePacer, EachHoldCountsFromWhenItsFrameWasDueNotFromTheEndOfItsPresentation) {
    FramePacer pacer;
    pacer.presenting(START);
    // The presentation took 12 ms: the hold still ends 500 ms after it began.
    EXPECT_EQ(pacer.holdEnds(500ms, START + 12ms), START + 500ms);
    pacer.presenting(START + 503ms);
    EXPECT_EQ(pacer.holdEnds(50ms, START + 515ms), START + 550ms);
    pacer.presenting(START + 551ms);
    EXPECT_EQ(pacer.holdEnds(50ms, START + 560ms), START + 600ms);
}

TEST(FramePacer, AnOverrunMakesTheNextFrameDueAtOnceAndTheRunCatchesUp) {
    FramePacer pacer;
    pacer.presenting(START);
    // An 80 ms presentation against 50 ms holds: the hold is already over when asked for...
    EXPECT_EQ(pacer.holdEnds(50ms, START + 80ms), START + 50ms);
    pacer.presenting(START + 80ms);
    EXPECT_EQ(pacer.holdEnds(50ms, START + 90ms), START + 100ms);
    // ...and quick presentations afterwards bring the run back to its schedule.
    pacer.presenting(START + 100ms);
    EXPECT_EQ(pacer.holdEnds(50ms, START + 101ms), START + 150ms);
}

TEST(FramePacer, HoldsWithoutAPresentationBetweenThemFollowOneAnother) {
    FramePacer pacer;
    pacer.presenting(START);
    EXPECT_EQ(pacer.holdEnds(20ms, START + 1ms), START + 20ms);
    EXPECT_EQ(pacer.holdEnds(30ms, START + 21ms), START + 50ms);
}

TEST(FramePacer, AfterABreakTheNextRunStartsWithItsOwnPresentation) {
    FramePacer pacer;
    pacer.presenting(START);
    pacer.holdEnds(50ms, START + 5ms);
    pacer.breakRun();  // a key was awaited for a while
    pacer.presenting(START + 10s);
    EXPECT_EQ(pacer.holdEnds(50ms, START + 10s + 7ms), START + 10s + 50ms);

    // A hold asked for with no presentation since the break counts from the moment it is asked.
    pacer.breakRun();
    EXPECT_EQ(pacer.holdEnds(50ms, START + 20s), START + 20s + 50ms);
}

// The spin as the back ends meet it: the pause's frame held 500 ms, then twenty frames held
// 50 ms each, then the results presented before the key wait.
std::vector<Clock::duration> shownChanges(bool reduced) {
    FramePacer pacer;
    pacer.setReducedMotion(reduced);
    std::vector<Clock::duration> shown;
    auto now = START;
    const auto present = [&] {
        pacer.presenting(now);
        if (pacer.mayShowChange()) {
            shown.push_back(now - START);
        }
    };
    present();
    now = pacer.holdEnds(500ms, now + 1ms);
    for (int frame = 0; frame < 20; ++frame) {
        present();
        now = pacer.holdEnds(50ms, now + 1ms);
    }
    present();  // the results, then the key wait
    pacer.breakRun();
    return shown;
}

TEST(FramePacer, ReducedMotionShowsAChangeOnlyEveryHalfSecondOfTheRunWhichKeepsItsLength) {
    const std::vector<Clock::duration> everyFrame = shownChanges(false);
    ASSERT_EQ(everyFrame.size(), 22U);
    EXPECT_EQ(everyFrame.back(), 1500ms);

    const std::vector<Clock::duration> calm = shownChanges(true);
    const std::vector<Clock::duration> expected{0ms, 500ms, 1000ms, 1500ms};
    EXPECT_EQ(calm, expected);
    for (std::size_t i = 3; i < calm.size(); ++i) {
        EXPECT_GT(calm[i] - calm[i - 3], 1s) << "four changes within a second";
    }
}

TEST(FramePacer, UnderReducedMotionEachRunShowsItsFirstChangeAtOnce) {
    FramePacer pacer;
    pacer.setReducedMotion(true);
    pacer.presenting(START);
    EXPECT_TRUE(pacer.mayShowChange());
    pacer.holdEnds(50ms, START + 1ms);
    pacer.presenting(START + 50ms);
    EXPECT_FALSE(pacer.mayShowChange());
    pacer.breakRun();  // a key typed: its echo is a run of its own
    pacer.presenting(START + 60ms);
    EXPECT_TRUE(pacer.mayShowChange());
}

}  // namespace
}  // namespace monozero
