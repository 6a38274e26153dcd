#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "console/screen/Screen.h"
#include "console/text/PrintObserver.h"

namespace monozero {

// How a printed item ends.
enum class PrintEnd : unsigned char {
    LineEnd,    // the line is ended after the item
    NoLineEnd,  // the cursor stays just after the item
    NextZone,   // the cursor moves to the next 14-column print zone
};
inline constexpr PrintEnd LINE_END = PrintEnd::LineEnd;
inline constexpr PrintEnd NO_LINE_END = PrintEnd::NoLineEnd;
inline constexpr PrintEnd NEXT_ZONE = PrintEnd::NextZone;

// The printing rules of the text grid: writing one character with its control codes, pending
// wrap at column 81, line ends that scroll rows 1 to 24, the fit rule of printed items, print
// zones, tabs and blanks. Works on a Screen it does not own; the bell is a callback so that the
// writer stays free of I/O.
class TextWriter {
  public:
    // The screen must outlive the writer; `bell` is called for code 7.
    TextWriter(Screen& screen, std::function<void()> bell);

    // Writes one code: a control code acts, any other code is drawn as its glyph.
    void writeCharacter(std::uint8_t code);
    // Writes one code as its glyph, control codes included (the echo of typed answers).
    void writeGlyph(std::uint8_t code);
    // Carriage return and line feed: the cursor to column 1 of the next row. From row 24 or 25
    // rows 1 to 24 scroll up and the cursor lands on row 24; row 25 itself never moves.
    void lineEnd();

    // An item of printText / printNumber: the fit rule, the characters, then the end.
    void printItem(std::string_view item, PrintEnd end);
    // Blanks up to `column` (modulo 80; 1 or less is column 1), on a new line when the cursor
    // is already past it.
    void tabTo(int column);
    // `count` blanks modulo 80; none for a count of 0 or less.
    void printSpaces(int count);
    // Characters one by one with no fit rule (prompts).
    void writeText(std::string_view text);

    // Plain teletype output for the end-of-program reports: a line end on the last row scrolls
    // all 25 rows.
    void teletypeText(std::string_view text);
    // A line end of the reports, scrolling all 25 rows from the last one.
    void teletypeLineEnd();

    // Blanks the whole screen (row 25 shows the key legend while it is on); cursor to (1, 1).
    void clearScreen();
    // Shows or hides the function-key legend on row 25.
    void setLegendShown(bool shown);

    // From now on `observer` (which must outlive the writer, or be replaced first) is told of
    // every glyph, line end and clear; nullptr tells no one.
    void setObserver(PrintObserver* observer) { observer_ = observer; }

  private:
    void applyEnd(PrintEnd end);
    void drawLegend();
    void writeBlanks(int count);
    void cursorRight();
    void cursorLeft();

    Screen& screen_;
    std::function<void()> bell_;
    PrintObserver* observer_ = nullptr;
};

}  // namespace monozero
