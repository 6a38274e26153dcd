#include "console/platform/FramePacer.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace monozero
