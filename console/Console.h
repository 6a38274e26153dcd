#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/graphics/FigureCache.h"
#include "console/platform/Platform.h"
#include "console/ProgramStop.h"
#include "console/screen/Screen.h"
#include "console/StopAddress.h"
#include "console/text/TextWriter.h"

namespace monozero {

// A pixel position on the graphics screen.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

inline constexpr int BACKGROUND = 0;
inline constexpr int FOREGROUND = 1;

// The operations the game is written against: printing, prompted input, drawing and the end of
// the program, all on the one Screen. The console reaches the outside only through the Platform.
//
// The operations that end the program (endProgram, the break at a prompt, runTimeError, and the
// platform reporting that its input is gone) do not return: they unwind to runConsoleProgram,
// which finishes the ending. Nothing else throws.
class Console {
  public:
    explicit Console(Platform& platform);

    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    const Screen& screen() const { return screen_; }

    // --- Printing on the text grid (both modes) ---
    void clearScreen();
    void locate(int row, int column);  // row 1-25, column 1-80; otherwise error 5
    void printText(std::string_view text, PrintEnd end = LINE_END);
    void printNumber(float value, PrintEnd end = LINE_END);
    void tabTo(int column);
    void printSpaces(int count);
    void setWidth(int columns);
    void setColours(int foreground, int background, int border);

    // --- Prompted line input ---
    float inputNumber(std::string_view prompt);
    std::string inputText(std::string_view prompt);

    // --- Graphics screen ---
    void enterGraphicsMode();
    void drawLine(Point from, Point to, int colour = FOREGROUND);
    void drawBox(Point corner, Point opposite, int colour = FOREGROUND);
    void drawCircle(Point centre, float radius, int colour = FOREGROUND);
    void drawArc(Point centre, float radius, float start, float end, int colour = FOREGROUND);

    // --- Time and pacing ---
    TimeOfDay timeOfDay();
    // Shows the screen as it stands now and holds it for about `hold` on an interactive display.
    void showFrame(std::chrono::milliseconds hold);
    // Stands in for a counted empty loop.
    void pause(std::chrono::milliseconds duration);

    // --- Arithmetic ---
    // Rounds a value formed in extended precision once to single precision, as a store does;
    // a result beyond the single-precision range stops the program with error 6.
    float storeSingle(long double value, StopAddress where);

    // --- The end ---
    [[noreturn]] void endProgram();
    [[noreturn]] void runTimeError(int number, StopAddress where);

  private:
    friend class ConsoleRun;

    [[noreturn]] void breakProgram();
    [[noreturn]] void stop(StopKind how);
    void finalPrompt();
    void present();
    KeyEvent readKey();
    // Presents the screen and waits for a key. The end of the input stops the program with
    // error 62; a closed display ends it quietly.
    Key awaitKey();

    // One attempt of a prompted request: the prompt and "? ", the line typed with the editor
    // until Enter, and the line end after it. A break at the keyboard does not return.
    std::string typeAnswer(std::string_view prompt);
    // The answer to a refused line; a number out of range leaves one more empty row.
    void redoFromStart(bool outOfRange);

    Platform& platform_;
    Screen screen_;
    FigureCache figures_;
    TextWriter writer_;
    Screen::Mode startMode_ = Screen::Mode::Text;
    CursorView cursorView_{};
    // Set once, when the ending begins; a second stop during the ending keeps the first.
    std::optional<ProgramStop> ending_;
};

}  // namespace monozero
