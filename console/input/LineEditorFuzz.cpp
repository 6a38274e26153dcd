// Any sequence of keys, typed into an answer begun anywhere on the screen, must leave the
// editor within its limits and the screen showing exactly the line it holds.
//
// The first three bytes place the start (row, column with 81 as a pending wrap, legend and
// mode); every further pair of bytes is one key. Where the answer's cells lie is worked out here
// from the start alone, by the line-end rule of the screen, rather than asked of the editor, so
// that a wrong account of the wrapping or the scrolling is caught too.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "console/input/LineEditor.h"
#include "console/keys/Key.h"
#include "console/screen/Screen.h"
#include "console/text/TextWriter.h"

namespace {

using monozero::Key;
using monozero::KeyName;
using monozero::LineEditor;
using monozero::Screen;
using monozero::TextCell;

constexpr int PENDING_WRAP_COLUMN = Screen::COLUMNS + 1;
// What the screen holds before the answer begins, so that a cell the echo never wrote shows.
constexpr std::uint8_t BACKDROP = '#';

constexpr std::array<KeyName, 14> NAMED_KEYS{
    KeyName::Left,     KeyName::Right,  KeyName::Up,        KeyName::Down,       KeyName::Home,
    KeyName::End,      KeyName::Insert, KeyName::Delete,    KeyName::PageUp,     KeyName::PageDown,
    KeyName::Function, KeyName::Break,  KeyName::Character, KeyName::PrintScreen};

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// One key from two bytes: the selector's low half chooses a character (half the time) or a
// named key, its top bit whether the modifiers in bits 4-6 apply; the value is the character
// code, or picks the name and the function key number.
Key keyOf(std::uint8_t selector, std::uint8_t value) {
    const auto modifiers =
        static_cast<std::uint8_t>((selector & 0x80U) != 0 ? (selector >> 4U) & 0x7U : 0U);
    if ((selector & 0x0FU) < 8) {
        return Key::character(value, modifiers);
    }
    const KeyName name = NAMED_KEYS[value % NAMED_KEYS.size()];
    if (name == KeyName::Function) {
        return Key::function(static_cast<std::uint8_t>(value / NAMED_KEYS.size() % 12 + 1),
                             modifiers);
    }
    if (name == KeyName::Character) {
        return Key{KeyName::Other, 0, modifiers};
    }
    return Key::named(name, modifiers);
}

// The screen rows of an answer that began on `startRow` and has needed `rowCount` rows so far.
// A row below the scroll region's bottom scrolls the region; row 25 lies outside it and stays,
// so an answer begun there continues at the bottom of the region.
std::vector<int> answerRows(int startRow, int rowCount) {
    std::vector<int> rows;
    if (startRow == Screen::ROWS) {
        rows.push_back(Screen::ROWS);
        for (int row = Screen::SCROLL_BOTTOM - (rowCount - 2); row <= Screen::SCROLL_BOTTOM;
             ++row) {
            rows.push_back(row);
        }
        return rows;
    }
    const int overflow = std::max(0, startRow + rowCount - 1 - Screen::SCROLL_BOTTOM);
    for (int i = 0; i < rowCount; ++i) {
        rows.push_back(startRow - overflow + i);
    }
    return rows;
}

class Model {
  public:
    Model(int startRow, int startColumn) {
        if (startColumn == PENDING_WRAP_COLUMN) {
            // The answer begins on the next row, as a line end would take it.
            startRow = startRow < Screen::SCROLL_BOTTOM ? startRow + 1 : Screen::SCROLL_BOTTOM;
            startColumn = 1;
        }
        startRow_ = startRow;
        startColumn_ = startColumn;
    }

    // Rows are opened for the last character and for the cursor, as far as either ever went.
    void reach(std::size_t length, std::size_t cursor) {
        longest_ = std::max(longest_, length);
        farthest_ = std::max({farthest_, cursor, length == 0 ? 0 : length - 1});
        rows_ = answerRows(startRow_, static_cast<int>(rowOfIndex(farthest_)) + 1);
    }

    TextCell positionOf(std::size_t index) const {
        const std::size_t offset = static_cast<std::size_t>(startColumn_ - 1) + index;
        return TextCell{rows_.at(offset / Screen::COLUMNS),
                        static_cast<int>(offset % Screen::COLUMNS) + 1};
    }

    std::size_t longest() const { return longest_; }

  private:
    std::size_t rowOfIndex(std::size_t index) const {
        return (static_cast<std::size_t>(startColumn_ - 1) + index) / Screen::COLUMNS;
    }

    int startRow_ = 1;
    int startColumn_ = 1;
    std::size_t longest_ = 0;
    std::size_t farthest_ = 0;
    std::vector<int> rows_;
};

void checkEditor(const LineEditor& editor, const Screen& screen, Model& model) {
    const std::string_view line = editor.line();
    require(line.size() <= LineEditor::MAX_LENGTH);
    require(editor.cursorIndex() <= line.size());
    model.reach(line.size(), editor.cursorIndex());

    for (std::size_t i = 0; i < line.size(); ++i) {
        const TextCell at = model.positionOf(i);
        require(editor.positionOf(i) == at);
        require(screen.cell(at.row, at.column).code == static_cast<std::uint8_t>(line[i]));
    }
    // Cells the line once reached and no longer does are blanked; row 25 may show the legend
    // there instead.
    for (std::size_t i = line.size(); i < model.longest(); ++i) {
        const TextCell at = model.positionOf(i);
        if (at.row != Screen::ROWS) {
            require(screen.cell(at.row, at.column).code == ' ');
        }
    }
    const TextCell cursor = model.positionOf(editor.cursorIndex());
    require(editor.positionOf(editor.cursorIndex()) == cursor);
    require(screen.cursorRow() == cursor.row && screen.cursorColumn() == cursor.column);
    const monozero::CursorView view = editor.cursorView();
    require(view.row == cursor.row && view.column == cursor.column);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t SETUP_BYTES = 3;
    if (size < SETUP_BYTES) {
        return 0;
    }
    const std::span<const std::uint8_t> bytes(data, size);
    const int startRow = bytes[0] % Screen::ROWS + 1;
    const int startColumn = bytes[1] % PENDING_WRAP_COLUMN + 1;
    const std::uint8_t flags = bytes[2];

    Screen screen;
    if ((flags & 2U) != 0) {
        screen.enterGraphics();
    }
    for (int row = 1; row <= Screen::ROWS; ++row) {
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            screen.writeCell(row, column, BACKDROP);
        }
    }
    monozero::TextWriter writer(screen, {});
    if ((flags & 1U) != 0) {
        writer.setLegendShown(true);
    }
    screen.setCursor(startRow, startColumn);

    int bells = 0;
    LineEditor editor(screen, writer, [&bells] { ++bells; });
    Model model(startRow, startColumn);
    checkEditor(editor, screen, model);

    for (std::size_t i = SETUP_BYTES; i + 1 < size; i += 2) {
        editor.handle(keyOf(bytes[i], bytes[i + 1]));
        checkEditor(editor, screen, model);
    }
    return 0;
}
