/*
 * Checks the account of a console program, a list of entries that tells in words what the screen
 * shows. Each program runs through runConsoleProgram on a ScriptedPlatform, which supplies queued
 * input and collects the entries, and the test compares them in order after the run. Printing
 * gathers in an open run that becomes a line when it is ended, when printing goes on elsewhere, at
 * a clear or at the end of the program. Descriptions replace the printing in their scope, while
 * prompts, answers, refusals, breaks and reports have kinds of their own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "console/ProgramRun.h"
#include "console/backends/scripted/ScriptedPlatform.h"
#include "support/NarratedText.h"

namespace monozero {
namespace {

using Kind = AccountEntry::Kind;
using Narrated = ScriptedPlatform::Narrated;

// The program is stored as a function and runs only in the loop, on a platform of its own, so no
// case sees the screen or account of another.
struct AccountCase {
    const char* what;
    std::function<void(Console&)> program;
    std::vector<Narrated> said;
};

// How printing that is not a plain line per row is told.
TEST(AccountTest, RunsOfPrintingAreToldAsTheScreenShowsThem) {
    // In the case with glyphs, the two codes fill columns 1 and 2 and the tab leads to column 9,
    // which makes six blanks before the X.
    const AccountCase cases[] = {
        {"items on one row are one line, from where the printing began",
         [](Console& c) {
             c.locate(5, 10);
             c.printText("#", NO_LINE_END);
             // The # stands in column 10, the sign's blank in 11 and the digit in 12. The next
             // zone begins at column 15, so two blanks precede -40. Columns 1 to 9 are not part of
             // the line.
             c.printNumber(1, NEXT_ZONE);
             c.printNumber(-40, LINE_END);
         },
         {{Kind::Line, "# 1  -40"}}},
        {"a run left for another cell is told when printing goes on elsewhere",
         [](Console& c) {
             c.locate(3, 1);
             c.printText("LEFT", NO_LINE_END);
             c.locate(9, 9);
             c.printText("THEN", LINE_END);
         },
         {{Kind::Line, "LEFT"}, {Kind::Line, "THEN"}}},
        {"a blank run left behind says nothing; a blank line ended is an empty line",
         [](Console& c) {
             // These blanks are left without a line end, so they give no entry. The three blanks
             // below do end a line and are told as empty text, with the trailing blanks dropped.
             c.printSpaces(75);
             c.locate(2, 1);
             c.printText("   ", LINE_END);
         },
         {{Kind::Line, ""}}},
        {"two runs on one row are two lines, not one",
         [](Console& c) {
             c.locate(3, 1);
             c.printText("LEFT", NO_LINE_END);
             // The first run stopped before column 5, so printing at column 20 does not continue
             // it, although the row is the same.
             c.locate(3, 20);
             c.printText("RIGHT", LINE_END);
         },
         {{Kind::Line, "LEFT"}, {Kind::Line, "RIGHT"}}},
        {"a run followed by one further left on its row is two lines too",
         [](Console& c) {
             c.locate(3, 20);
             c.printText("RIGHT", NO_LINE_END);
             // The new run is told only as far as it was printed; RIGHT, still standing at column
             // 20, must not be read again as part of it.
             c.locate(3, 1);
             c.printText("LEFT", LINE_END);
         },
         {{Kind::Line, "RIGHT"}, {Kind::Line, "LEFT"}}},
        {"a line ended further along the run's row is a line of its own",
         [](Console& c) {
             c.locate(3, 1);
             c.printText("LEFT", NO_LINE_END);
             c.locate(3, 40);
             // Nothing is printed here, but the line end falls at column 40 and not where the run
             // stopped. It therefore closes an empty line of its own instead of ending LEFT.
             c.printText("", LINE_END);
         },
         {{Kind::Line, "LEFT"}, {Kind::Line, ""}}},
        {"an item that does not fit starts on the next row; one longer than a row wraps",
         [](Console& c) {
             // Six columns remain on the row, too few for 85 characters. The row is left as an
             // empty line, then 80 characters fill the next one and 5 go on the third.
             c.locate(1, 75);
             c.printText(std::string(85, 'x'), LINE_END);
         },
         {{Kind::Line, ""}, {Kind::Line, std::string(80, 'x')}, {Kind::Line, "xxxxx"}}},
        {"a line ended on the last row is read before the scroll",
         [](Console& c) {
             // Ending a line on this row scrolls the screen. The text must be read first, or the
             // entry would come from a row that has already moved.
             c.locate(24, 1);
             c.printText("BOTTOM", LINE_END);
             c.printText("NEXT", LINE_END);
         },
         {{Kind::Line, "BOTTOM"}, {Kind::Line, "NEXT"}}},
        {"codes shown as glyphs are their code-page characters, a tab its blanks",
         [](Console& c) { c.printText(std::string("\x0F") + "\x01\tX", LINE_END); },
         {{Kind::Line, "\u263C\u263A      X"}}},
        {"a clear tells the run still open, then a new screen",
         [](Console& c) {
             c.printText("KEPT", NO_LINE_END);
             // The clear closes the open run before it is told itself, so KEPT comes first.
             // Entering graphics is a second new screen and is not merged with the clear.
             c.clearScreen();
             c.enterGraphicsMode();
         },
         {{Kind::Line, "KEPT"}, {Kind::NewScreen, ""}, {Kind::NewScreen, ""}}},
        {"a run still open at the end is told",
         [](Console& c) { c.printText("LAST WORDS", NO_LINE_END); },
         {{Kind::Line, "LAST WORDS"}}},
    };
    for (const AccountCase& c : cases) {
        ScriptedPlatform platform;
        runConsoleProgram(platform, c.program);
        // The account is read after the run has returned, because the end of the program can still
        // add an entry for an open run.
        EXPECT_EQ(platform.account(), c.said) << c.what;
    }
}

// What describe() tells, and what it keeps out of the account.
TEST(AccountTest, ADescriptionIsOneEntryThatStandsForThePrintingInItsScope) {
    const AccountCase cases[] = {
        {"a run still open is told first; the printing in the scope is not, an open run of it "
         "neither",
         [](Console& c) {
             c.locate(2, 1);
             c.printText("BEFORE", NO_LINE_END);
             {
                 // The description lasts as long as this object. It needs a name: a temporary
                 // would end at once and the printing below would be told.
                 const auto described = c.describe("The labels");
                 c.locate(5, 5);
                 c.printText("A", LINE_END);
                 c.locate(7, 7);
                 // This run is still open when the scope ends. It has to be dropped there, or B
                 // would be told when AFTER is printed on another row.
                 c.printText("B", NO_LINE_END);
             }
             c.locate(9, 1);
             c.printText("AFTER", LINE_END);
         },
         {{Kind::Line, "BEFORE"}, {Kind::Description, "The labels"}, {Kind::Line, "AFTER"}}},
        {"a description of figures alone, with nothing printed",
         [](Console& c) {
             c.enterGraphicsMode();
             const auto described = c.describe("The wheel spins");
             // Drawing alone adds no entry, so without the description the account would not
             // mention this line.
             c.drawLine({0, 0}, {100, 100});
         },
         {{Kind::NewScreen, ""}, {Kind::Description, "The wheel spins"}}},
        {"nested descriptions are both told, and printing stays out until the outer one ends",
         [](Console& c) {
             {
                 const auto outer = c.describe("OUTER");
                 {
                     const auto inner = c.describe("INNER");
                     c.printText("X", LINE_END);
                 }
                 // The inner description has ended but the outer has not, so the end of one scope
                 // must not switch the telling back on.
                 c.printText("Y", LINE_END);
             }
             c.printText("Z", LINE_END);
         },
         {{Kind::Description, "OUTER"}, {Kind::Description, "INNER"}, {Kind::Line, "Z"}}},
        {"printing goes on being told after the scope, also on the row it left",
         [](Console& c) {
             c.locate(4, 1);
             {
                 const auto described = c.describe("A MARKER");
                 c.printText("*", NO_LINE_END);
             }
             // Printing goes on in column 2, right after the marker. The line begins there and
             // reads REST, not *REST.
             c.printText("REST", LINE_END);
         },
         {{Kind::Description, "A MARKER"}, {Kind::Line, "REST"}}},
        {"a clear in the scope is still a new screen",
         [](Console& c) {
             const auto described = c.describe("CLEARED");
             c.printText("GONE", NO_LINE_END);
             // Outside a description the clear would tell the open run first. Here GONE is left
             // out, but the new screen is still told.
             c.clearScreen();
         },
         {{Kind::Description, "CLEARED"}, {Kind::NewScreen, ""}}},
    };
    for (const AccountCase& c : cases) {
        ScriptedPlatform platform;
        runConsoleProgram(platform, c.program);
        EXPECT_EQ(platform.account(), c.said) << c.what;
    }
}

// A description is for the account only: the screen, its bitmap and what is presented are as
// they would be without it.
TEST(AccountTest, DescribingChangesNothingOnTheScreen) {
    // Builds the same program with or without the description. Both branches call one drawing
    // function, so the description is the only difference between the two runs.
    const auto program = [](bool describing) {
        return [describing](Console& c) {
            const auto draw = [&c] {
                c.drawBox({8, 8}, {100, 40});
                c.locate(3, 3);
                c.printText("LABEL\x0F", NO_LINE_END);
                c.showFrame(std::chrono::milliseconds(0));
            };
            c.enterGraphicsMode();
            if (describing) {
                // Has to stay alive during the drawing, so that the printing and the presentation
                // both happen inside the scope.
                const auto described = c.describe("A BOX AND ITS LABEL");
                draw();
            } else {
                draw();
            }
        };
    };
    ScriptedPlatform plain;
    runConsoleProgram(plain, program(false));
    ScriptedPlatform described;
    runConsoleProgram(described, program(true));

    // The ending screens are dereferenced below, so the test must stop here if either is absent.
    ASSERT_TRUE(plain.endingScreen() && described.endingScreen());
    EXPECT_EQ(described.presentations(), plain.presentations());
    EXPECT_EQ(described.lastPresented().bitmap(), plain.lastPresented().bitmap());
    for (int row = 1; row <= Screen::ROWS; ++row) {
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            EXPECT_EQ(described.endingScreen()->cell(row, column),
                      plain.endingScreen()->cell(row, column));
        }
    }
    EXPECT_EQ(described.endingScreen()->cursorRow(), plain.endingScreen()->cursorRow());
    EXPECT_EQ(described.endingScreen()->cursorColumn(), plain.endingScreen()->cursorColumn());
    // Only the plain run's account is checked. It shows that the label is told when no description
    // covers it, with code 15 as its glyph.
    EXPECT_EQ(plain.account(),
              (std::vector<Narrated>{{Kind::NewScreen, ""}, {Kind::Line, "LABEL\u263C"}}));
}

TEST(AccountTest, TypingIsNotToldUntilEnterAndTheAnswerFollowsItsPrompt) {
    ScriptedPlatform platform;
    // The rubbed-out digit leaves no trace in the expected entries: the first answer is the line
    // that follows it.
    platform.queueText("1\x08");               // typed, then rubbed out
    platform.queueLine("2,3");                 // refused
    platform.queueLine(std::string(90, '4'));  // wraps past the row while it is typed
    runConsoleProgram(platform, [](Console& c) {
        // SAY and its blank fill columns 70 to 73, and the prompt with its question mark ends in
        // column 79. The long answer thus wraps over several rows but must be told as one entry.
        c.locate(20, 70);
        c.printText("SAY ", NO_LINE_END);  // printed before the prompt: part of its row
        (void)c.inputText("AGAIN");
        (void)c.inputNumber("ONCE MORE");
    });
    // After the refusal the prompt is told without SAY, which was printed once by the program and
    // not by the input call.
    const std::vector<Narrated> said{
        {Kind::Prompt, "SAY AGAIN?"},         {Kind::Answer, "2,3"},
        {Kind::Refusal, "Redo from start"},   {Kind::Prompt, "AGAIN?"},
        {Kind::Answer, std::string(90, '4')}, {Kind::Prompt, "ONCE MORE?"},
    };
    // Then the end of the input stops the program, at an address of the console's own.
    const auto& account = platform.account();
    // Must hold before the next lines, which take the last entry off and read it. The account is
    // printed in full on failure, since a wrong count alone says little.
    ASSERT_EQ(account.size(), said.size() + 1) << ::testing::PrintToString(account);
    EXPECT_EQ(std::vector<Narrated>(account.begin(), account.end() - 1), said);
    EXPECT_EQ(account.back().kind, Kind::Report);
    // Only the beginning is compared, because the address that follows is not set by this test.
    EXPECT_TRUE(
        account.back().text.starts_with("Error 62 occurred in module MONOZR1  at address "));
}

TEST(AccountTest, ReportsAreToldAfterTheLineTheyInterruptAndTheFinalPromptIsOne) {
    ScriptedPlatform platform;
    // With a console the run ends with the prompt for a final key, which is told as a report. The
    // test above does not set it, and its account ends with the error.
    platform.setConsole(true);
    platform.queueText("x");  // the final key
    runConsoleProgram(platform, [](Console& c) {
        // The line is left open on purpose: the error has to close it, so that HALF is told before
        // the report.
        c.printText("HALF", NO_LINE_END);
        (void)c.storeSingle(1e39L, StopAddress{0x2000, 0x0110});
    });
    // 1e39 is above the largest single, about 3.4e38, so storing it stops the program with error
    // 06. The address passed in appears in the report as segment and offset, four hex digits each.
    const std::vector<Narrated> said{
        {Kind::Line, "HALF"},
        {Kind::Report, "Error 06 occurred in module MONOZR1  at address 2000:0110"},
        {Kind::Report, "Hit any key to return to system"},
    };
    EXPECT_EQ(platform.account(), said);
}

TEST(AccountTest, ABreakTellsTheTypedTextWithItsTrailingBlankAndNothingAfter) {
    ScriptedPlatform platform;
    platform.setConsole(true);
    // The blank belongs to the typed text and is what separates 12 from *Break* in the entry.
    // Enter is never pressed, so no answer is told.
    platform.queueText("12 ");
    platform.queueKey(Key::character(CTRL_C));
    runConsoleProgram(platform, [](Console& c) { (void)c.inputNumber("NUMBER "); });
    const std::vector<Narrated> said{
        {Kind::Prompt, "NUMBER ?"},
        {Kind::Break, "12 *Break*"},
        {Kind::Report, "Hit any key to return to system"},
    };
    EXPECT_EQ(platform.account(), said);
}

}  // namespace
}  // namespace monozero
