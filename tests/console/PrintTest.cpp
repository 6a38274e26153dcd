/*
 * Runs small console programs against a scripted platform and checks the screen they leave and the
 * way they stopped. Each program is a lambda that runConsoleProgram calls with a Console; it
 * returns normally or is cut short by an error. The platform then holds the ending screen, which
 * is read back by row, cell or pixel, so a run has to come before those reads. Tests of a single
 * program share the fixture's platform, while tests that loop over cases make a new platform for
 * each, so that nothing carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/ProgramRun.h"
#include "console/backends/scripted/ScriptedPlatform.h"
#include "support/ScreenText.h"

namespace monozero {
namespace {

// Runs a program that prints and then ends by running off its end, and keeps the screen it
// left behind.
class PrintTest : public ::testing::Test {
  protected:
    // Keeps the result in outcome as well as returning it, so a test can look at it after the run.
    ProgramStop run(const std::function<void(Console&)>& program) {
        outcome = runConsoleProgram(platform, program);
        return outcome;
    }
    // Dereferences the ending screen without a check, so run() must have been called first. The
    // reference lives no longer than the platform's screen.
    const Screen& endScreen() const { return *platform.endingScreen(); }
    // Blanks at the end of the row are dropped, so an empty row reads as "". Tests that care about
    // those blanks use cellsText instead.
    std::string row(int r) const { return test::trimmedRow(endScreen(), r); }

    ScriptedPlatform platform;
    ProgramStop outcome;
};

TEST_F(PrintTest, NumbersAreItemsWithATrailingBlank) {
    run([](Console& c) {
        // A number takes a sign place in front and a blank behind: " 17 " followed by "-25.5 "
        // puts the bar directly after one blank.
        c.printNumber(17, NO_LINE_END);
        c.printNumber(-25.5F, NO_LINE_END);
        c.printText("|");
        c.printNumber(2.0F / 3.0F);
        c.printNumber(1e-8F);
    });
    EXPECT_EQ(row(1), " 17 -25.5 |");
    EXPECT_EQ(row(2), " .6666667");
    EXPECT_EQ(row(3), " 1E-08");
    // Three line ends, after the bar and after each of the last two numbers, take the cursor from
    // row 1 to row 4.
    EXPECT_EQ(endScreen().cursorRow(), 4);
}

TEST_F(PrintTest, NumberAtColumn78FitsOnlyWhenItsItemDoes) {
    run([](Console& c) {
        c.locate(3, 78);
        // " 5 " is three cells wide and just fills columns 78 to 80. " 10 " needs four, so the
        // whole item moves to the next row and leaves the cursor in column 5.
        c.printNumber(5, NO_LINE_END);
        c.locate(5, 78);
        c.printNumber(10, NO_LINE_END);
    });
    EXPECT_EQ(test::cellsText(endScreen(), 3, 78, 3), " 5 ");
    EXPECT_EQ(row(5), "");
    EXPECT_EQ(row(6), " 10");
    EXPECT_EQ(endScreen().cursorColumn(), 5);
}

TEST_F(PrintTest, NumberAfterHashTakesTheSecondZone) {
    run([](Console& c) {
        c.printText("#", NO_LINE_END);
        c.printNumber(1, NEXT_ZONE);
        c.printNumber(2, NO_LINE_END);
    });
    EXPECT_EQ(row(1), "# 1            2");
    // The second zone begins in column 15. That cell holds the blank sign place, and the digit
    // follows in column 16.
    EXPECT_EQ(test::cellsText(endScreen(), 1, 15, 2), " 2");
}

TEST_F(PrintTest, LocateAcceptsTheWholeGridAndRow25) {
    run([](Console& c) {
        c.locate(25, 80);
        // Without a line end, filling the last cell does not scroll, so the "z" is still on row 25
        // at the end.
        c.printText("z", NO_LINE_END);
        c.locate(1, 1);
        c.printText("a", NO_LINE_END);
        c.locate(24, 1);
    });
    EXPECT_EQ(outcome.how, StopKind::Normal);
    EXPECT_EQ(test::cellsText(endScreen(), 25, 80, 1), "z");
    EXPECT_EQ(row(1), "a");
    EXPECT_EQ(endScreen().cursorRow(), 24);
}

// An illegal argument stops the program with error 5, reported where the cursor stood.
TEST_F(PrintTest, IllegalArgumentsStopWithError5) {
    struct Case {
        const char* what;
        std::function<void(Console&)> call;
        // The address differs by command, 0010 for locate, 0020 for setColours and 0030 for
        // setWidth, so the report also shows which call stopped the program.
        const char* address;
    };
    const Case cases[] = {
        {"row 0", [](Console& c) { c.locate(0, 1); }, "1000:0010"},
        {"row 26", [](Console& c) { c.locate(26, 1); }, "1000:0010"},
        {"column 0", [](Console& c) { c.locate(1, 0); }, "1000:0010"},
        {"column 81", [](Console& c) { c.locate(1, 81); }, "1000:0010"},
        {"foreground 32", [](Console& c) { c.setColours(32, 0, 0); }, "1000:0020"},
        {"foreground -1", [](Console& c) { c.setColours(-1, 0, 0); }, "1000:0020"},
        {"background 16", [](Console& c) { c.setColours(7, 16, 0); }, "1000:0020"},
        {"border 16", [](Console& c) { c.setColours(7, 0, 16); }, "1000:0020"},
        {"border -1", [](Console& c) { c.setColours(7, 0, -1); }, "1000:0020"},
        {"width 40", [](Console& c) { c.setWidth(40); }, "1000:0030"},
        {"colours on graphics",
         [](Console& c) {
             c.enterGraphicsMode();
             // Entering graphics blanks the screen and homes the cursor. Printing the word again
             // gives this case the same rows to check as the others.
             c.printText("before");
             c.setColours(7, 0, 0);
         },
         "1000:0020"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPlatform scripted;
        bool ranOn = false;
        const ProgramStop result = runConsoleProgram(scripted, [&](Console& console) {
            console.printText("before");
            c.call(console);
            // Reached only if the call returns, so it stays false when the error ends the program
            // at once.
            ranOn = true;
        });
        EXPECT_FALSE(ranOn);
        EXPECT_EQ(result.how, StopKind::Error);
        EXPECT_EQ(result.errorNumber, 5);
        // An assertion rather than an expectation, because the lines below dereference the screen.
        ASSERT_TRUE(scripted.endingScreen());
        EXPECT_EQ(test::trimmedRow(*scripted.endingScreen(), 1), "before");
        // The line end after "before" leaves the cursor on row 2 and the report starts on the row
        // below. A refused locate must therefore not have moved the cursor.
        EXPECT_EQ(test::trimmedRow(*scripted.endingScreen(), 3),
                  std::string("Error 05 occurred in module MONOZR1  at address ") + c.address);
    }
}

TEST_F(PrintTest, ColoursSetTheAttributeOfLaterCellsOnly) {
    struct Case {
        int foreground;
        int background;
        int border;
        std::uint8_t attribute;
    };
    // The attribute is the low four bits of the foreground, its 16 as bit 7, and the low three
    // bits of the background shifted up by four. For 20 and 9 that is 0x04 + 0x80 + 0x10 = 0x94.
    const Case cases[] = {
        {7, 0, 0, 0x07},  {31, 15, 15, 0xFF},  // blinking; the background loses its bright bit
        {20, 9, 3, 0x94}, {16, 0, 0, 0x80},   {0, 7, 0, 0x70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.foreground << ", " << c.background);
        ScriptedPlatform scripted;
        runConsoleProgram(scripted, [&](Console& console) {
            console.printText("old", NO_LINE_END);
            console.setColours(c.foreground, c.background, c.border);
            console.printText("new");
        });
        const Screen& screen = *scripted.endingScreen();
        EXPECT_EQ(screen.cell(1, 1).attribute, Screen::DEFAULT_ATTRIBUTE);
        // "old" fills columns 1 to 3, so column 4 is the first cell written after the change.
        EXPECT_EQ(screen.cell(1, 4), (Screen::Cell{'n', c.attribute}));
        EXPECT_EQ(screen.attribute(), c.attribute);
        // The border keeps its full value, 15 included, while the background is reduced to three
        // bits.
        EXPECT_EQ(screen.border(), c.border);
    }
}

TEST_F(PrintTest, ClearedCellsTakeTheColoursSetBefore) {
    run([](Console& c) {
        c.printText("gone");
        c.setColours(1, 2, 0);
        c.clearScreen();
    });
    // Background 2 and foreground 1 make 0x21. The opposite corner is checked too, since row 25 is
    // cleared as well when no key legend is shown.
    EXPECT_EQ(endScreen().cell(1, 1), (Screen::Cell{' ', 0x21}));
    EXPECT_EQ(endScreen().cell(25, 80), (Screen::Cell{' ', 0x21}));
}

TEST_F(PrintTest, ScrolledInCellsTakeTheColoursSetBeforeAndOldCellsKeepTheirs) {
    run([](Console& c) {
        c.locate(23, 1);
        c.printText("old", NO_LINE_END);
        c.locate(25, 1);
        c.printText("foot", NO_LINE_END);
        c.setColours(4, 1, 0);
        c.locate(24, 1);
        c.printText("");  // the line end on row 24 scrolls rows 1 to 24
    });
    const Screen& screen = endScreen();
    // Scrolling moves a cell's attribute along with its character, from row 23 to row 22.
    EXPECT_EQ(screen.cell(22, 1), (Screen::Cell{'o', Screen::DEFAULT_ATTRIBUTE}));
    // This was the blank row 24 before the scroll. Setting colours did not touch it, so it arrives
    // with its old attribute.
    EXPECT_EQ(screen.cell(23, 1), (Screen::Cell{' ', Screen::DEFAULT_ATTRIBUTE}));
    for (int column = 1; column <= Screen::COLUMNS; ++column) {
        // Only the row that scrolls in is filled with the current colours, foreground 4 on
        // background 1, and over its full width.
        ASSERT_EQ(screen.cell(24, column), (Screen::Cell{' ', 0x14})) << column;
    }
    EXPECT_EQ(screen.cell(25, 1), (Screen::Cell{'f', Screen::DEFAULT_ATTRIBUTE}));
}

// The key legend is switched by Ctrl+T while a line is typed; while it is shown it owns row 25.
TEST_F(PrintTest, TheKeyLegendOwnsRow25WhileItIsShown) {
    const Key ctrlT = Key::character(20);
    struct Case {
        const char* what;
        int toggles;
        bool refused;
    };
    const Case cases[] = {{"shown", 1, true}, {"shown and hidden again", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPlatform scripted;
        for (int i = 0; i < c.toggles; ++i) {
            scripted.queueKey(ctrlT);
        }
        // Enter completes the line that inputText reads. All keys are queued before the run
        // because the program takes them while it is running.
        scripted.queueKey(Key::character(ENTER));
        Screen cleared;
        bool locatedOnRow25 = false;
        const ProgramStop result = runConsoleProgram(scripted, [&](Console& console) {
            console.inputText("A ");
            console.printText("gone");
            console.clearScreen();
            // Copied in the middle of the program, because an error report printed later would
            // scroll the screen.
            cleared = console.screen();
            // Row 24 stays open to the program while the legend is shown. It also fixes where the
            // report goes: on row 25 below, and up to row 24 after the scroll.
            console.locate(24, 1);
            console.locate(25, 1);
            locatedOnRow25 = true;
        });
        EXPECT_EQ(locatedOnRow25, !c.refused);
        EXPECT_EQ(result.errorNumber, c.refused ? 5 : 0);
        EXPECT_EQ(test::trimmedRow(cleared, 1), "");
        // clearScreen draws the legend again instead of blanking its row.
        const bool legendOnRow25 = test::cellsText(cleared, 25, 1, 2) == "1 " &&
                                   test::cellsText(cleared, 25, 73, 2) == "10";
        // The labels at both ends stand for the whole legend. After two toggles row 25 must have
        // neither.
        EXPECT_EQ(legendOnRow25, c.refused);
        if (c.refused) {
            // Reported over the legend, which then scrolls up with the whole screen.
            const std::string report = "Error 05 occurred in module MONOZR1  at address 1000:0010";
            EXPECT_EQ(
                test::cellsText(*scripted.endingScreen(), 24, 1, static_cast<int>(report.size())),
                report);
        }
    }
}

TEST_F(PrintTest, WidthOf80LeavesTheTextScreenAlone) {
    Screen before;
    run([&](Console& c) {
        c.printText("keep me");
        // Text, colours, border and cursor all differ from their start-up values, so a reset of
        // any of them would be noticed.
        c.setColours(2, 1, 4);
        c.locate(10, 33);
        before = c.screen();
        c.setWidth(80);
        // The second call shows that repeating the request changes nothing either.
        c.setWidth(80);
    });
    const Screen& after = endScreen();
    EXPECT_EQ(test::trimmedRow(after, 1), "keep me");
    for (int r = 1; r <= Screen::ROWS; ++r) {
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            ASSERT_EQ(after.cell(r, column), before.cell(r, column)) << r << ", " << column;
        }
    }
    EXPECT_EQ(after.cursorRow(), 10);
    EXPECT_EQ(after.cursorColumn(), 33);
    EXPECT_EQ(after.attribute(), before.attribute());
    EXPECT_EQ(after.border(), 4);
}

TEST_F(PrintTest, WidthOf80ReturnsFromGraphicsToABlankTextScreen) {
    run([](Console& c) {
        c.enterGraphicsMode();
        // Leaves a drawing, text and a moved cursor behind, so the blank screen and home position
        // below must come from setWidth. On a screen already in text mode the same call clears
        // nothing.
        c.drawLine({0, 0}, {639, 199});
        c.locate(12, 40);
        c.printText("on the bitmap");
        c.setWidth(80);
    });
    const Screen& screen = endScreen();
    EXPECT_EQ(screen.mode(), Screen::Mode::Text);
    for (int r = 1; r <= Screen::ROWS; ++r) {
        EXPECT_EQ(test::trimmedRow(screen, r), "") << r;
    }
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.attribute(), Screen::DEFAULT_ATTRIBUTE);
    EXPECT_EQ(screen.border(), 0);
}

TEST_F(PrintTest, ScrollingOnTheGraphicsScreenMovesTheDrawingAndKeepsRow25) {
    run([](Console& c) {
        c.enterGraphicsMode();
        c.drawLine({0, 100}, {639, 100});
        c.drawLine({0, 196}, {639, 196});
        c.locate(25, 1);
        c.printText("bottom", NO_LINE_END);
        c.locate(24, 1);
        c.printText("");
    });
    const Screen& screen = endScreen();
    // The line end on row 24 moves pixel rows 0 to 191 up by one text row of eight pixels, so the
    // line at 100 lands on 92.
    EXPECT_TRUE(screen.pixel(320, 92));
    EXPECT_FALSE(screen.pixel(320, 100));
    // Pixel row 196 lies within text row 25, which covers 192 to 199 and does not scroll.
    EXPECT_TRUE(screen.pixel(320, 196));
    EXPECT_EQ(test::trimmedRow(screen, 25), "bottom");
    EXPECT_EQ(screen.cursorRow(), 24);
}

}  // namespace
}  // namespace monozero
