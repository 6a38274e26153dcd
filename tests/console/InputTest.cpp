/*
 * Feeds queued keys to a console over a scripted platform and checks what the input requests
 * return and leave on screen. A test queues its keys first and then calls inputText or
 * inputNumber, which take the keys, edit and echo the line and ask again after a refusal; screen,
 * cursor and bells are read afterwards. Tests that end by a break or by running out of keys go
 * through runConsoleProgram, which reports that end as a ProgramStop, and they read the picture
 * the platform kept. Rows and columns count from 1.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "console/Console.h"
#include "console/ProgramRun.h"
#include "console/backends/scripted/ScriptedPlatform.h"
#include "support/ScreenText.h"

namespace monozero {
namespace {

using test::cellsText;
using test::trimmedRow;

// The break is a plain character code here, not a letter with a Ctrl modifier, so it can be queued
// among typed text.
constexpr Key CTRL_C_KEY = Key::character(CTRL_C);

// GoogleTest builds a new fixture for each test, so queued keys, bells and screen contents do not
// carry over from one test to the next.
class InputTest : public ::testing::Test {
  protected:
    // Must stay declared before console: members are built in this order, and the console is
    // constructed from the platform.
    ScriptedPlatform platform;
    Console console{platform};

    const Screen& screen() const { return console.screen(); }
    void expectCursorAt(int row, int column) const {
        EXPECT_EQ(screen().cursorRow(), row);
        EXPECT_EQ(screen().cursorColumn(), column);
    }
};

TEST_F(InputTest, ReplayPromptPutsTheMarkInColumn67AndTheAnswerIn69) {
    // The prompt's 32 characters, its closing blank included, take columns 35 to 66, so the mark
    // falls in 67, a blank in 68 and the answer in 69.
    console.locate(23, 35);
    platform.queueLine("Y");
    EXPECT_EQ(console.inputText("DO YOU WANT TO PLAY AGAIN (Y/N) "), "Y");
    EXPECT_EQ(cellsText(screen(), 23, 35, 35), "DO YOU WANT TO PLAY AGAIN (Y/N) ? Y");
    EXPECT_EQ(screen().cell(23, 67).code, '?');
    EXPECT_EQ(screen().cell(23, 69).code, 'Y');
    expectCursorAt(24, 1);
    EXPECT_EQ(platform.answersAwaited(), 1);
}

// The prompt is written character by character: it is not moved to the next row as a whole
// when it does not fit, but wraps where it reaches the edge.
TEST_F(InputTest, APromptThatReachesTheEdgeWrapsWithoutTheFitRule) {
    // Columns 75 to 80 hold the six letters of NUMBER. The prompt's closing blank is the seventh
    // character and opens row 6, which is why that row's text starts with a blank.
    console.locate(5, 75);
    platform.queueLine("7");
    EXPECT_EQ(console.inputNumber("NUMBER "), 7.0F);
    EXPECT_EQ(cellsText(screen(), 5, 75, 6), "NUMBER");
    EXPECT_EQ(trimmedRow(screen(), 6), " ? 7");
    expectCursorAt(7, 1);
}

TEST_F(InputTest, EnterAloneGivesZeroOrTheEmptyText) {
    // Two Enters with nothing typed answer two requests. The blank after the mark is lost to
    // trimmedRow, so both rows end in the question mark.
    platform.queueText("\r\r");
    EXPECT_EQ(console.inputNumber("NUMBER "), 0.0F);
    EXPECT_EQ(console.inputText("(O)dd OR (E)ven "), "");
    EXPECT_EQ(trimmedRow(screen(), 1), "NUMBER ?");
    EXPECT_EQ(trimmedRow(screen(), 2), "(O)dd OR (E)ven ?");
    expectCursorAt(3, 1);
}

TEST_F(InputTest, KeysTypedAheadAreTakenInOrderByTheNextRequests) {
    // Blanks inside a number are skipped, so 1 000 reads as 1000, while text loses its outer
    // blanks. A request must stop at its own Enter, or the next one would find its answer gone.
    platform.queueText("1 000\r  e  \r-5\r");
    EXPECT_EQ(console.inputNumber("A "), 1000.0F);
    EXPECT_EQ(console.inputText("B "), "e");
    EXPECT_EQ(console.inputNumber("C "), -5.0F);
    EXPECT_EQ(platform.keysLeft(), 0U);
}

TEST_F(InputTest, ARefusedAnswerIsFollowedByOneEmptyRowAndRedoFromStart) {
    console.locate(5, 20);
    // Not read as 12: the letters after the digits refuse the whole line.
    platform.queueLine("12abc");
    platform.queueLine("7");
    EXPECT_EQ(console.inputNumber("NUMBER "), 7.0F);
    EXPECT_EQ(trimmedRow(screen(), 5), std::string(19, ' ') + "NUMBER ? 12abc");
    EXPECT_EQ(trimmedRow(screen(), 6), "");
    EXPECT_EQ(trimmedRow(screen(), 7), "Redo from start");
    // Asked again from column 1 of the row reached, not from the first prompt's column.
    EXPECT_EQ(trimmedRow(screen(), 8), "NUMBER ? 7");
    expectCursorAt(9, 1);
    // The refused line counts as well: one request, two answers awaited.
    EXPECT_EQ(platform.answersAwaited(), 2);
}

TEST_F(InputTest, RefusedTextAnswersAreAskedAgain) {
    // A comma outside quotes refuses a text answer; inside quotes it belongs to the text. The
    // quotes are stripped from the result but stay in the echo, so row 4 shows more than the call
    // returns.
    platform.queueLine("E,5");
    platform.queueLine("\"a, b\"");
    EXPECT_EQ(console.inputText("(O)dd OR (E)ven "), "a, b");
    EXPECT_EQ(trimmedRow(screen(), 1), "(O)dd OR (E)ven ? E,5");
    EXPECT_EQ(trimmedRow(screen(), 2), "");
    EXPECT_EQ(trimmedRow(screen(), 3), "Redo from start");
    EXPECT_EQ(trimmedRow(screen(), 4), "(O)dd OR (E)ven ? \"a, b\"");
}

// Being out of range costs one empty row more than an answer that is no number, so the message
// lands on row 4 instead of row 3. 1E39 is above the largest float, about 3.4E38.
TEST_F(InputTest, ANumberOutOfRangeLeavesTwoEmptyRows) {
    for (const char* refused : {"1E39", "40000%"}) {
        // Puts the next prompt back on row 1, since the rows checked below are absolute.
        console.clearScreen();
        platform.queueLine(refused);
        platform.queueLine("3");
        EXPECT_EQ(console.inputNumber("NUMBER "), 3.0F);
        EXPECT_EQ(trimmedRow(screen(), 1), std::string("NUMBER ? ") + refused);
        EXPECT_EQ(trimmedRow(screen(), 2), "");
        EXPECT_EQ(trimmedRow(screen(), 3), "");
        EXPECT_EQ(trimmedRow(screen(), 4), "Redo from start");
        EXPECT_EQ(trimmedRow(screen(), 5), "NUMBER ? 3");
    }
}

// Rows 1 to 24 scroll and row 25 stands still. Enter takes the cursor from row 23 to 24 without a
// scroll; the empty row, the line end after the message and the Enter after 5 then scroll once
// each. The refused line therefore ends on row 23 - 3 = 20, and TOP leaves the screen.
TEST_F(InputTest, ARefusedAnswerOnRow23ScrollsThreeTimes) {
    console.locate(1, 1);
    console.printText("TOP", NO_LINE_END);
    console.locate(25, 1);
    console.printText("BOTTOM", NO_LINE_END);
    console.locate(23, 1);
    platform.queueLine("x");
    platform.queueLine("5");
    EXPECT_EQ(console.inputNumber("NUMBER "), 5.0F);
    EXPECT_EQ(trimmedRow(screen(), 1), "");
    EXPECT_EQ(trimmedRow(screen(), 20), "NUMBER ? x");
    EXPECT_EQ(trimmedRow(screen(), 21), "");
    EXPECT_EQ(trimmedRow(screen(), 22), "Redo from start");
    EXPECT_EQ(trimmedRow(screen(), 23), "NUMBER ? 5");
    EXPECT_EQ(trimmedRow(screen(), 24), "");
    EXPECT_EQ(trimmedRow(screen(), 25), "BOTTOM");
    expectCursorAt(24, 1);
}

TEST(InputOnTheGraphicsScreen, ARefusedAnswerOnRow23MovesTheDrawingUp8PixelsPerScroll) {
    ScriptedPlatform platform;
    Console console{platform};
    console.enterGraphicsMode();
    console.drawLine({0, 100}, {639, 100});  // text row 13
    console.drawLine({0, 196}, {639, 196});  // row 25, outside the scroll region
    console.locate(23, 1);
    platform.queueLine("x");
    platform.queueLine("5");
    EXPECT_EQ(console.inputNumber("NUMBER "), 5.0F);
    // The pixels are probed at x = 320, far to the right of the printed text, so no letter can be
    // mistaken for the line.
    const Screen& screen = console.screen();
    EXPECT_TRUE(screen.pixel(320, 76));  // three scrolls of 8 pixels
    // Two scrolls would have left the line here, and no scroll at 100.
    EXPECT_FALSE(screen.pixel(320, 84));
    EXPECT_FALSE(screen.pixel(320, 100));
    EXPECT_TRUE(screen.pixel(320, 196));
    EXPECT_EQ(trimmedRow(screen, 22), "Redo from start");
    EXPECT_EQ(trimmedRow(screen, 23), "NUMBER ? 5");
}

TEST_F(InputTest, EnterOnAnEarlierRowOfTheAnswerReturnsBelowThatRow) {
    console.locate(10, 1);
    const std::string answer(100, '7');  // columns 10 to 80 of row 10, then row 11
    platform.queueText(answer);
    // Brings the cursor back to row 10, so Enter moves to row 11 although the answer's last 29
    // characters stand there. They are left as typed.
    platform.queueKey(Key::named(KeyName::Home));
    platform.queueKey(Key::character(ENTER));
    console.inputText("NUMBER ");
    expectCursorAt(11, 1);
    EXPECT_EQ(cellsText(screen(), 11, 1, 29), std::string(29, '7'));
}

TEST_F(InputTest, AnAnswerToColumn80MovesTheCursorOnAtOnceAndEnterOneRowFurther) {
    console.locate(10, 1);
    const std::string answer(71, 'z');  // columns 10 to 80 after "NUMBER ? "
    // The 71st character fills column 80 and moves the cursor to row 11 at once. Enter goes on
    // from there to row 12, which leaves row 11 empty.
    platform.queueLine(answer);
    EXPECT_EQ(console.inputText("NUMBER "), answer);
    // The editing cursor shown while Enter was awaited.
    EXPECT_TRUE(platform.lastCursor().visible);
    EXPECT_EQ(platform.lastCursor().row, 11);
    EXPECT_EQ(platform.lastCursor().column, 1);
    EXPECT_EQ(cellsText(screen(), 10, 10, 71), answer);
    EXPECT_EQ(trimmedRow(screen(), 11), "");
    expectCursorAt(12, 1);
}

TEST_F(InputTest, TheCursorShowsTheInsertSwitchWhileTypingAndHidesAfterEnter) {
    platform.queueText("1");
    platform.queueKey(Key::named(KeyName::Insert));
    platform.queueKey(Key::character(ENTER));
    console.inputNumber("NUMBER ");
    // This is still the cursor shown while Enter was awaited: the 1 stands in column 10, the
    // cursor in 11.
    EXPECT_TRUE(platform.lastCursor().visible);
    EXPECT_TRUE(platform.lastCursor().insert);
    EXPECT_EQ(platform.lastCursor().column, 11);
    // The request has returned, but the platform gets the hidden cursor with the next picture,
    // which this frame of zero length brings.
    console.showFrame(std::chrono::milliseconds{0});
    EXPECT_FALSE(platform.lastCursor().visible);
}

TEST_F(InputTest, EditingKeysAndTheBellWorkThroughTheConsole) {
    platform.queueText("12");
    platform.queueKey(Key::named(KeyName::Home));
    // Up is refused with one bell and leaves line and cursor alone, so the 5 still overwrites the
    // 1 and 12 becomes 52.
    platform.queueKey(Key::named(KeyName::Up));
    platform.queueLine("5");
    EXPECT_EQ(console.inputNumber("NUMBER "), 52.0F);
    EXPECT_EQ(platform.bells(), 1);
}

// Keys that are all waiting at once (a paste) are handled before the picture is shown again.
TEST(InputTypedAhead, KeysWaitingTogetherCostOnePictureWhenTheyRunOut) {
    ScriptedPlatform platform;
    platform.setTypedAhead(true);
    platform.queueText(std::string(300, 'x'));
    // No Enter is queued, so inputText cannot return and the run ends through the outcome instead.
    const ProgramStop outcome =
        runConsoleProgram(platform, [](Console& console) { console.inputText("NAME "); });
    EXPECT_EQ(outcome.errorNumber, 62);  // the queue ran out before an Enter
    EXPECT_EQ(platform.presentations(), 1);
    EXPECT_EQ(cellsText(platform.lastPresented(), 1, 8, 4), "xxxx");
    // The line takes 255 characters; the other 45 ring.
    EXPECT_EQ(platform.bells(), 300 - 255);
}

// Input that no one types and that gives one request 4096 keys without an answer will never
// answer: it ends as the end of the input does. A player at the console may take as long as
// they like.
TEST(InputWithoutEnd, ARedirectedInputEndsAfter4096KeysWithoutAnAnswer) {
    // The number of answers tells the cases apart, since running out of keys and reaching the
    // limit both end with error 62.
    struct Case {
        const char* name;
        bool console;
        std::string keys;
        int errorNumber;
        int answers;
    };
    // The length is given because a plain literal would end at its first NUL.
    const std::string nulKeys(4096, '\0');
    std::string refusedLines;
    // Four keys a line, Enter included, so 1024 lines make 4096 keys.
    for (int i = 0; i < 1024; ++i) {
        refusedLines += "abc\r";
    }
    // An answer on the 4096th key still counts: 4095 NULs and Enter give one answer, while 4096
    // NULs end the request before its Enter. A refusal does not restart the count. With one
    // refused line dropped, 4092 keys remain, so the Enter after them is key 4093 and answers with
    // zero.
    const Case cases[] = {
        {"4096 keys that change nothing, then Enter", false, nulKeys + "\r", 62, 0},
        {"4095 of them, then Enter", false, nulKeys.substr(1) + "\r", 62, 1},
        {"the count starts again after an answer", false, "5\r" + nulKeys.substr(1) + "\r", 62, 2},
        {"1024 refused lines, then an answer", false, refusedLines + "5\r", 62, 0},
        {"1023 refused lines, then an answer", false, refusedLines.substr(4) + "\r", 62, 1},
        {"at the console there is no limit", true, nulKeys + nulKeys + "\r", 62, 1},
    };
    for (const Case& c : cases) {
        ScriptedPlatform platform;
        platform.setConsole(c.console);
        platform.queueText(c.keys);
        int answers = 0;
        const ProgramStop outcome = runConsoleProgram(platform, [&](Console& console) {
            // Has no exit of its own. It ends when inputNumber leaves it without returning, so the
            // count holds the completed requests.
            for (;;) {
                console.inputNumber("NUMBER ");
                ++answers;
            }
        });
        EXPECT_EQ(outcome.errorNumber, c.errorNumber) << c.name;
        EXPECT_EQ(answers, c.answers) << c.name;
    }
}

TEST(InputBreak, CtrlCEndsWithBreakAfterTheWholeAnswer) {
    for (const Key breakKey : {CTRL_C_KEY, Key::named(KeyName::Break, CTRL)}) {
        ScriptedPlatform platform;
        // With a player at the console the ending waits for a key, hence the prompt on row 23 and
        // the pause checked below.
        platform.setConsole(true);
        platform.queueText("12");
        platform.queueKey(Key::named(KeyName::Home));  // the report still follows the 12
        platform.queueKey(breakKey);
        platform.queueText("more keys, thrown away");
        bool returned = false;
        const ProgramStop outcome = runConsoleProgram(platform, [&](Console& console) {
            console.locate(22, 1);
            console.inputNumber("NUMBER ");
            returned = true;
        });
        EXPECT_FALSE(returned);
        EXPECT_EQ(outcome.how, StopKind::Break);
        // ASSERT, not EXPECT, because the optional is dereferenced next.
        ASSERT_TRUE(platform.endingScreen().has_value());
        const Screen& ending = *platform.endingScreen();
        EXPECT_EQ(trimmedRow(ending, 22), "NUMBER ? 12*Break*");
        EXPECT_EQ(trimmedRow(ending, 23), "Hit any key to return to system");
        EXPECT_EQ(trimmedRow(ending, 24), "");
        EXPECT_EQ(ending.cursorRow(), 24);  // the line end after the key
        EXPECT_GT(platform.pausedFor().count(), 0);
        EXPECT_FALSE(platform.lastCursor().visible);
    }
}

TEST(InputBreak, WithTheConsoleRedirectedTheBreakEndsWithoutThePrompt) {
    ScriptedPlatform platform;
    platform.setConsole(false);
    platform.queueText("12");
    platform.queueKey(CTRL_C_KEY);
    platform.queueText("k");
    const ProgramStop outcome = runConsoleProgram(platform, [](Console& console) {
        console.locate(22, 1);
        console.inputNumber("NUMBER ");
    });
    EXPECT_EQ(outcome.how, StopKind::Break);
    ASSERT_TRUE(platform.endingScreen().has_value());
    const Screen& ending = *platform.endingScreen();
    EXPECT_EQ(trimmedRow(ending, 22), "NUMBER ? 12*Break*");
    EXPECT_EQ(trimmedRow(ending, 23), "");
    // No line end follows the report here, so the cursor stays on the answer's row; at the console
    // it ends on row 24.
    EXPECT_EQ(ending.cursorRow(), 22);
    EXPECT_EQ(platform.pausedFor().count(), 0);
}

TEST(InputBreak, ACtrlCWaitingBeforeThePromptBreaksRightAfterIt) {
    ScriptedPlatform platform;
    // Queued before the request, yet the prompt and its mark are written before the key takes
    // effect, so the report follows them.
    platform.queueKey(CTRL_C_KEY);
    const ProgramStop outcome = runConsoleProgram(platform, [](Console& console) {
        console.locate(3, 1);
        console.inputText("(O)dd OR (E)ven ");
    });
    EXPECT_EQ(outcome.how, StopKind::Break);
    ASSERT_TRUE(platform.endingScreen().has_value());
    EXPECT_EQ(trimmedRow(*platform.endingScreen(), 3), "(O)dd OR (E)ven ? *Break*");
}

}  // namespace
}  // namespace monozero
