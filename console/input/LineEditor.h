#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys/EditCommand.h"
#include "console/keys/Key.h"
#include "console/platform/Platform.h"
#include "console/screen/Screen.h"
#include "console/text/TextWriter.h"

namespace monozero {

// The editor of one typed answer line. It owns the line, the cursor index and the insert
// switch, takes one key at a time and echoes every change onto the Screen at once through the
// TextWriter, starting where the screen cursor stood when it was made. It does no I/O of its
// own: the bell is a callback.
//
// Guarantees after every call: line().size() <= MAX_LENGTH; cursorIndex() <= line().size();
// for every index i of the line the cell at positionOf(i) holds line()[i]; the screen cursor
// is at positionOf(cursorIndex()), never in the pending-wrap column. Nothing is written outside
// the grid.
class LineEditor {
  public:
    static constexpr std::size_t MAX_LENGTH = 255;

    enum class Outcome : std::uint8_t {
        Continue,  // keep feeding keys
        Accepted,  // Enter: line() is the answer
        Break,     // Ctrl+C or Ctrl+Break: the program is to stop
    };

    // The screen and the writer must outlive the editor. A screen cursor in the pending-wrap
    // column is first moved to the start of the next row, where the answer then begins.
    LineEditor(Screen& screen, TextWriter& writer, std::function<void()> bell);

    // Applies one key to the line and its cells on the screen: Continue while typing, Accepted
    // on Enter (line() holds the answer), Break on Ctrl+C or Ctrl+Break.
    Outcome handle(Key key);

    std::string_view line() const { return line_; }
    std::size_t cursorIndex() const { return cursor_; }
    bool insertOn() const { return insert_; }

    // The cell that shows the character at `index` (or, at the line's length, the cell where
    // the next character would go). `index` may not exceed the line's length, and may equal it
    // only while the cursor stands there: a row below is opened only when something is on it.
    TextCell positionOf(std::size_t index) const;

    // The editing cursor as a display shows it while a key is awaited.
    CursorView cursorView() const;

    // Puts the cursor after the last character, where a break report is to appear.
    void moveCursorToEnd();

  private:
    void apply(EditCommand command, std::uint8_t code);
    void type(std::string_view text);
    void erase(std::size_t from, std::size_t count);
    void moveCursor(std::size_t index);
    void wordLeft();
    void wordRight();

    // Shows the line from `from` on; `oldLength` cells are rewritten at least, blanks past
    // the line's end.
    void echoFrom(std::size_t from, std::size_t oldLength);
    // Opens rows below the last one until the cell of `index` exists, scrolling as a line end
    // does.
    void openRowsFor(std::size_t index);
    void placeScreenCursor();

    Screen& screen_;
    TextWriter& writer_;
    std::function<void()> bell_;
    std::string line_;
    std::size_t cursor_ = 0;
    bool insert_ = false;
    int startColumn_ = 1;
    // The screen row of each row of the answer, first row first. Rows only ever get added, so
    // rows a shorter line no longer reaches stay its own and are reused without scrolling.
    std::vector<int> rows_;
};

}  // namespace monozero
