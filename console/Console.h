#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/StopAddress.h"
#include "console/platform/Platform.h"
#include "console/screen/Screen.h"
#include "console/text/TextWriter.h"

namespace monozero {

// A pixel position on the graphics screen: x 0 to 639 to the right, y 0 to 199 downwards.
// Figures may reach beyond the bitmap; only their pixels on it are drawn.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

class Account;
class Console;

inline constexpr int BACKGROUND = 0;
inline constexpr int FOREGROUND = 1;

// How the program stopped: thrown by the ending operations once their report is shown, caught
// by runConsoleProgram, and returned from it to the caller.
struct ProgramStop {
    StopKind how = StopKind::Normal;
    int errorNumber = 0;  // the run-time error's number when `how` is Error
};

// While it lives, what is printed stays out of the account: the description it was made with
// stands for it there. Made by Console::describe; it must not outlive the Console.
class DescribedPrinting {
  public:
    DescribedPrinting(const DescribedPrinting&) = delete;
    DescribedPrinting& operator=(const DescribedPrinting&) = delete;
    ~DescribedPrinting();

  private:
    friend class Console;
    explicit DescribedPrinting(Console& console) : console_(console) {}

    Console& console_;
};

// The operations the game is written against: printing, prompted input, drawing and the end of
// the program, all on the one Screen. The console reaches the outside only through the Platform.
//
// Text positions are (row, column) from (1, 1); the cursor is the Screen's. Two errors stop the
// program through runTimeError: 5 for an argument outside what an operation accepts, 6 for a
// value beyond the single-precision range. The operations that end the program (endProgram, a
// break typed at a prompt, runTimeError, and the platform reporting that its input is gone) do
// not return: they throw ProgramStop up to runConsoleProgram. Nothing else throws.
class Console {
  public:
    // A text screen of 80 columns, blank in white on black, the cursor at (1, 1).
    explicit Console(Platform& platform);
    ~Console();

    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    const Screen& screen() const { return screen_; }

    // --- Printing on the text grid (both modes) ---

    // Blanks rows 1 to 25 (1 to 24 and the key legend again when the legend is shown) in the
    // current colours and puts the cursor at (1, 1). On the graphics screen the bitmap goes dark.
    void clearScreen();
    // Puts the cursor at (row, column): rows 1 to 25 (24 while the legend is shown), columns 1
    // to 80; anything else stops with error 5.
    void locate(int row, int column);
    // Prints `text` as one item: it starts on a new line when it does not fit in what is left of
    // the row (unless the cursor is in column 1), control codes act, rows 1 to 24 scroll, and
    // `end` says where the cursor goes after it.
    void printText(std::string_view text, PrintEnd end = LINE_END);
    // printText of the number in the standard numeric format with its trailing blank.
    void printNumber(float value, PrintEnd end = LINE_END);
    // Writes blanks up to `column` (taken modulo 80; 1 or less is column 1), on a new line when
    // the cursor is already past it.
    void tabTo(int column);
    // Writes `count` blanks modulo 80; nothing for a count of 0 or less.
    void printSpaces(int count);
    // Only 80 columns are accepted (anything else stops with error 5). On the graphics screen it
    // returns to the text screen, blank, the cursor at (1, 1); on the text screen it changes
    // nothing.
    void setWidth(int columns);
    // Colours of what is printed from now on: foreground 0 to 31 (16 and up blink), background
    // 0 to 15 (only 0 to 7 are shown), border 0 to 15. Out of range, or on the graphics screen,
    // stops with error 5.
    void setColours(int foreground, int background, int border);

    // --- The account ---

    // Says in words what the screen shows by its drawing or its glyphs, for the account that
    // screen readers and transcripts read: `description` is one entry of its own, and what is
    // printed while the returned scope lives adds nothing to the account (it stands for that
    // printing). Changes nothing on the screen. Scopes may nest; no prompt is asked within one.
    [[nodiscard]] DescribedPrinting describe(std::string_view description);

    // --- Prompted line input ---

    // Prints `prompt` and "? ", lets the user edit a line until Enter and reads one number
    // from it; a line that is not one number is answered with "Redo from start" and asked
    // again. Leaves the cursor at the start of the line after the answer. A break typed at the
    // prompt stops the program.
    float inputNumber(std::string_view prompt);
    // As inputNumber, for one text answer (quoted or not); never refused for its value.
    std::string inputText(std::string_view prompt);

    // --- Graphics screen ---

    // Switches to the 640x200 graphics screen: text and bitmap blank, the cursor at (1, 1).
    // Already there, it changes nothing.
    void enterGraphicsMode();
    // The figures draw in `colour` (0 clears exactly the pixels the figure would light, any
    // other value lights them), clipped to the bitmap, and leave the text cursor alone. On the
    // text screen they draw nothing. Radii are rounded to whole pixels; angles are radians,
    // counter-clockwise from 3 o'clock, and a negative one also draws its radius line.
    void drawLine(Point from, Point to, int colour = FOREGROUND);
    void drawBox(Point corner, Point opposite, int colour = FOREGROUND);
    void drawCircle(Point centre, float radius, int colour = FOREGROUND);
    void drawArc(Point centre, float radius, float start, float end, int colour = FOREGROUND);

    // --- Time and pacing ---

    // The local time of day, from the platform.
    TimeOfDay timeOfDay();
    // Shows the screen as it stands now and holds it for about `hold` on an interactive
    // display: the frames of an animation and the counted pauses. Scripts do not wait.
    void showFrame(std::chrono::milliseconds hold);

    // --- Arithmetic ---

    // Rounds a value formed in extended precision once to single precision, as a store does;
    // a result beyond the single-precision range stops the program with error 6 at `where`.
    float storeSingle(long double value, StopAddress where);

    // --- The end ---

    // Ends the program normally; nothing more is printed.
    [[noreturn]] void endProgram();
    // Prints "Error NN occurred in module ... at address SSSS:OOOO" (or "Unprintable error")
    // and, on the console, waits for a final key; then ends the program.
    [[noreturn]] void runTimeError(int number, StopAddress where);

  private:
    friend class ConsoleRun;
    friend class DescribedPrinting;

    void endDescription();

    // `typed` is the answer typed so far, which the break report follows on its row.
    [[noreturn]] void breakProgram(std::string_view typed);
    [[noreturn]] void stop(StopKind how);
    void finalPrompt();
    void present();
    // Presents the screen, unless more keys are already waiting (they are handled first, so a
    // burst of keys costs one picture), and waits for a key.
    KeyEvent readKey();
    // Waits for a key of an answer. The end of the input stops the program with error 62, and
    // so does a redirected input that has given one request 4096 keys without an accepted
    // answer; a closed display ends it quietly.
    Key awaitKey();

    // One attempt of a prompted request: the prompt and "? ", the line typed with the editor
    // until Enter, and the line end after it. A break at the keyboard does not return.
    std::string typeAnswer(std::string_view prompt);
    // The answer to a refused line; a number out of range leaves one more empty row.
    void redoFromStart(bool outOfRange);

    Platform& platform_;
    Screen screen_;
    // Behind a pointer so that the game, which includes this header, never sees the account.
    std::unique_ptr<Account> account_;
    TextWriter writer_;
    Screen::Mode startMode_ = Screen::Mode::Text;
    CursorView cursorView_{};
    // Set once, when the ending begins; a second stop during the ending keeps the first.
    std::optional<ProgramStop> ending_;
    // Keys taken by the current request, refused answers included.
    int keysWithoutAnswer_ = 0;
};

}  // namespace monozero
