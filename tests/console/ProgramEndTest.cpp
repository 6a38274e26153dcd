/*
 * Runs small programs against a scripted platform and checks how each one stops: at its own end,
 * by a run-time error or because the display closed. Keys and the console setting have to be on
 * the platform before run(), since the whole program executes inside that call and its stop comes
 * back in outcome. The tests then compare two snapshots, ending() with any report and prompt still
 * on it, and ended() with what remains once the run is over. Pause time and the count of unread
 * keys show whether the ending waited for anyone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/ProgramRun.h"
#include "console/backends/scripted/ScriptedPlatform.h"
#include "support/ScreenText.h"

namespace monozero {
namespace {

// The report prints both halves as four hexadecimal digits, so this pair has to appear as
// 2000:0110 in OVERFLOW_REPORT.
constexpr StopAddress OVERFLOW_AT{0x2000, 0x0110};
const std::string OVERFLOW_REPORT = "Error 06 occurred in module MONOZR1  at address 2000:0110";
const std::string FINAL_PROMPT = "Hit any key to return to system";

class ProgramEndTest : public ::testing::Test {
  protected:
    // ASSERT macros work only in functions that return void, so the stop goes into outcome instead
    // of being returned. They check both snapshots before ending() or ended() dereferences them.
    void run(const std::function<void(Console&)>& program) {
        outcome = runConsoleProgram(platform, program);
        ASSERT_TRUE(platform.endingScreen());
        ASSERT_TRUE(platform.endedScreen());
    }
    const Screen& ending() const { return *platform.endingScreen(); }
    const Screen& ended() const { return *platform.endedScreen(); }
    std::string row(int r) const { return test::trimmedRow(ending(), r); }

    ScriptedPlatform platform;
    ProgramStop outcome;
};

TEST_F(ProgramEndTest, NormalEndShowsNothingAndKeepsTheTextScreen) {
    platform.setConsole(true);
    platform.queueText("x");
    // Stays false only if endProgram() never comes back to its caller, so no statement after it
    // can run.
    bool ranOn = false;
    run([&](Console& c) {
        c.locate(10, 5);
        c.printText("THANK YOU");
        c.endProgram();
        ranOn = true;
    });
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(outcome.how, StopKind::Normal);
    // Column 5 leaves four blanks before the text; trimmedRow keeps leading blanks.
    EXPECT_EQ(test::trimmedRow(ended(), 10), "    THANK YOU");
    for (int r = 1; r <= Screen::ROWS; ++r) {
        EXPECT_EQ(test::rowText(ended(), r), test::rowText(ending(), r));
    }
    // The line end of printText moved the cursor from row 10 to row 11, and the normal ending adds
    // no line end of its own.
    EXPECT_EQ(ended().cursorRow(), 11);
    EXPECT_EQ(platform.keysLeft(), 1U);  // nothing was awaited
    EXPECT_EQ(platform.pausedFor().count(), 0);
}

TEST_F(ProgramEndTest, ProgramThatReturnsEndsNormally) {
    // Returning from the function has to give the same result as calling endProgram().
    run([](Console& c) { c.printText("done"); });
    EXPECT_EQ(outcome.how, StopKind::Normal);
    EXPECT_EQ(outcome.errorNumber, 0);
    EXPECT_EQ(test::trimmedRow(ended(), 1), "done");
}

TEST_F(ProgramEndTest, ErrorReportThenFinalPromptOnTheConsole) {
    platform.setConsole(true);
    platform.queueText("typed ahead");
    run([](Console& c) {
        c.locate(5, 10);
        // Without a line end the cursor stays on row 5 behind the text, so the report must end
        // that row first. It then fills row 6, row 7 stays blank, the prompt takes row 8 and its
        // line end leaves the cursor on row 9.
        c.printText("stake", NO_LINE_END);
        c.runTimeError(6, OVERFLOW_AT);
    });
    EXPECT_EQ(outcome.how, StopKind::Error);
    EXPECT_EQ(outcome.errorNumber, 6);
    EXPECT_EQ(row(5), "         stake");
    EXPECT_EQ(row(6), OVERFLOW_REPORT);
    EXPECT_EQ(row(7), "");
    EXPECT_EQ(row(8), FINAL_PROMPT);
    EXPECT_EQ(row(9), "");
    EXPECT_EQ(ending().cursorRow(), 9);
    EXPECT_EQ(ending().cursorColumn(), 1);
    EXPECT_GT(platform.pausedFor().count(), 0);
    EXPECT_EQ(platform.keysLeft(), 0U);  // keys typed ahead are not the answer
}

TEST_F(ProgramEndTest, RedirectedConsoleGetsTheReportWithoutThePrompt) {
    platform.setConsole(false);
    platform.queueText("k");
    // The cursor starts on row 1, and the line end before the report is made even though nothing
    // was printed. That leaves row 1 blank, puts the report on row 2 and the cursor on row 3.
    run([](Console& c) { c.runTimeError(6, OVERFLOW_AT); });
    EXPECT_EQ(row(1), "");
    EXPECT_EQ(row(2), OVERFLOW_REPORT);
    EXPECT_EQ(row(3), "");
    EXPECT_EQ(row(4), "");
    EXPECT_EQ(ending().cursorRow(), 3);
    // With no prompt there is no key wait, so the queued key is still there and no pause is
    // recorded.
    EXPECT_EQ(platform.keysLeft(), 1U);
    EXPECT_EQ(platform.pausedFor().count(), 0);
}

TEST_F(ProgramEndTest, ErrorNumbersWithoutAMessageAreUnprintable) {
    struct Case {
        int number;
        const char* message;
    };
    // Neighbours such as 40 and 41, 59 and 60, 64 and 65 or 76 and 77 fall on different sides of
    // the rule. Numbers below 10 are padded, so 2 reads "Error 02".
    const Case cases[] = {
        {2, "Error 02 occurred"},  {5, "Error 05 occurred"},   {11, "Error 11 occurred"},
        {40, "Error 40 occurred"}, {50, "Error 50 occurred"},  {59, "Error 59 occurred"},
        {61, "Error 61 occurred"}, {64, "Error 64 occurred"},  {67, "Error 67 occurred"},
        {76, "Error 76 occurred"}, {1, "Unprintable error"},   {8, "Unprintable error"},
        {41, "Unprintable error"}, {60, "Unprintable error"},  {65, "Unprintable error"},
        {77, "Unprintable error"}, {255, "Unprintable error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // A new platform for each case starts with an empty screen, so every report lands on row
        // 2.
        ScriptedPlatform scripted;
        const ProgramStop result = runConsoleProgram(scripted, [&](Console& console) {
            console.runTimeError(c.number, {0xABCD, 0x00EF});
        });
        // The stop keeps the real number even where the report text does not show it.
        EXPECT_EQ(result.errorNumber, c.number);
        EXPECT_EQ(test::trimmedRow(*scripted.endingScreen(), 2),
                  std::string(c.message) + " in module MONOZR1  at address ABCD:00EF");
    }
}

TEST_F(ProgramEndTest, ReportOnTheLastRowsScrollsTheWholeScreen) {
    platform.setConsole(true);
    // Each text is printed without a line end so that nothing scrolls during the setup. Row 24 is
    // written last because the report starts from wherever the cursor is.
    run([](Console& c) {
        c.locate(1, 1);
        c.printText("top", NO_LINE_END);
        c.locate(2, 1);
        c.printText("second", NO_LINE_END);
        c.locate(25, 1);
        c.printText("row 25", NO_LINE_END);
        c.locate(24, 1);
        c.printText("answer", NO_LINE_END);
        c.runTimeError(6, OVERFLOW_AT);
    });
    // Three line ends are made on row 25, and each moves every row up, row 25 included.
    EXPECT_EQ(row(1), "");  // "top" and "second" are gone
    // The first line end only steps from row 24 to row 25, where the report overwrites "row 25".
    // The three line ends after it scroll, so "answer" goes from row 24 to 21 and the report from
    // row 25 to 22.
    EXPECT_EQ(row(21), "answer");
    EXPECT_EQ(row(22), OVERFLOW_REPORT);
    EXPECT_EQ(row(23), "");
    EXPECT_EQ(row(24), FINAL_PROMPT);
    EXPECT_EQ(row(25), "");
    EXPECT_EQ(ending().cursorRow(), 25);
}

TEST_F(ProgramEndTest, ErrorOnTheGraphicsScreenEndsOnABlankTextScreen) {
    platform.setConsole(true);
    run([](Console& c) {
        c.enterGraphicsMode();
        c.drawLine({0, 10}, {639, 10});
        // Starting on row 20, the ending reaches no further than row 24. Nothing scrolls, and the
        // line drawn at y = 10 is still in place when its pixel is checked.
        c.locate(20, 1);
        c.runTimeError(6, OVERFLOW_AT);
    });
    EXPECT_EQ(ending().mode(), Screen::Mode::Graphics);
    EXPECT_EQ(row(21), OVERFLOW_REPORT);
    EXPECT_EQ(row(23), FINAL_PROMPT);
    EXPECT_TRUE(ending().pixel(320, 10));

    // The return to text mode happens between the two snapshots: the report is still on the
    // graphics screen in ending(), while ended() is blank with the cursor home.
    EXPECT_EQ(ended().mode(), Screen::Mode::Text);
    for (int r = 1; r <= Screen::ROWS; ++r) {
        EXPECT_EQ(test::trimmedRow(ended(), r), "") << r;
    }
    EXPECT_EQ(ended().cursorRow(), 1);
    EXPECT_EQ(ended().cursorColumn(), 1);
}

TEST_F(ProgramEndTest, KeyWaitReturnsTheKeysInOrder) {
    platform.queueText("ab");
    Key first{};
    Key second{};
    run([&](Console& c) {
        first = ConsoleRun::awaitKey(c);
        second = ConsoleRun::awaitKey(c);
    });
    EXPECT_EQ(first, Key::character('a'));
    EXPECT_EQ(second, Key::character('b'));
    // Using up the last queued key is no error; only a wait that finds the input exhausted is.
    EXPECT_EQ(outcome.how, StopKind::Normal);
}

TEST_F(ProgramEndTest, InputPastItsEndIsError62) {
    platform.setConsole(true);
    run([](Console& c) {
        c.printText("NUMBER ? ", NO_LINE_END);
        // No key was queued, so this wait itself raises the error, and the report carries an
        // address that the program did not pass.
        ConsoleRun::awaitKey(c);
    });
    EXPECT_EQ(outcome.how, StopKind::Error);
    EXPECT_EQ(outcome.errorNumber, 62);
    EXPECT_EQ(row(1), "NUMBER ?");
    EXPECT_EQ(row(2), "Error 62 occurred in module MONOZR1  at address 1000:0040");
    // The final prompt still comes, and its own wait ends at once as the input is gone.
    EXPECT_EQ(row(4), FINAL_PROMPT);
    EXPECT_EQ(ending().cursorRow(), 5);
}

TEST_F(ProgramEndTest, ClosedDisplayEndsQuietly) {
    platform.setConsole(true);
    // The close takes effect at the key wait, so the text printed before it still appears.
    // Although a console is set, there is no report, prompt or pause.
    platform.queueClose();
    run([](Console& c) {
        c.enterGraphicsMode();
        c.printText("table");
        ConsoleRun::awaitKey(c);
    });
    EXPECT_EQ(outcome.how, StopKind::Closed);
    EXPECT_EQ(row(1), "table");
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(4), "");
    EXPECT_EQ(platform.pausedFor().count(), 0);
    EXPECT_EQ(ended().mode(), Screen::Mode::Text);
}

// A stop while the program is already ending keeps the first stop and its report.
TEST_F(ProgramEndTest, SecondStopDuringTheEndingKeepsTheFirst) {
    platform.setConsole(false);
    run([](Console& c) {
        try {
            // runTimeError leaves by throwing a ProgramStop. Catching it here lets the program ask
            // for a second stop while the first is still pending.
            c.runTimeError(5, stop_at::LOCATE);
        } catch (const ProgramStop&) {
            c.runTimeError(6, OVERFLOW_AT);
        }
    });
    EXPECT_EQ(outcome.how, StopKind::Error);
    EXPECT_EQ(outcome.errorNumber, 5);
    EXPECT_EQ(row(2), "Error 05 occurred in module MONOZR1  at address 1000:0010");
    // A second report would show up below the first one; with no console there is no prompt on
    // these rows either.
    EXPECT_EQ(row(3), "");
    EXPECT_EQ(row(4), "");
}

}  // namespace
}  // namespace monozero
