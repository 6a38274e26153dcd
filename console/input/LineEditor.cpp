#include "console/input/LineEditor.h"

#include <algorithm>
#include <utility>

namespace monozero {

namespace {

constexpr std::size_t TAB_STOP = 8;

// The longest answer started in the last column spans this many rows; they always fit in the
// scroll region, so scrolling never pushes a row of the answer off the top of the screen.
constexpr std::size_t MOST_ANSWER_ROWS =
    (Screen::COLUMNS - 1 + LineEditor::MAX_LENGTH) / Screen::COLUMNS + 1;
static_assert(MOST_ANSWER_ROWS < static_cast<std::size_t>(Screen::SCROLL_BOTTOM));

bool isWordCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

LineEditor::LineEditor(Screen& screen, TextWriter& writer, std::function<void()> bell)
    : screen_(screen), writer_(writer), bell_(std::move(bell)) {
    if (screen_.cursorColumn() > Screen::COLUMNS) {
        writer_.lineEnd();
    }
    startColumn_ = screen_.cursorColumn();
    rows_.push_back(screen_.cursorRow());
}

LineEditor::Outcome LineEditor::handle(Key key) {
    const EditCommand command = editCommandFor(key);
    if (switchesInsertOff(command)) {
        insert_ = false;
    }
    switch (command) {
        case EditCommand::Accept:
            return Outcome::Accepted;
        case EditCommand::Break:
            return Outcome::Break;
        default:
            apply(command, key.code);
            return Outcome::Continue;
    }
}

void LineEditor::apply(EditCommand command, std::uint8_t code) {
    switch (command) {
        case EditCommand::Type: {
            const char typed = static_cast<char>(code);
            type(std::string_view(&typed, 1));
            return;
        }
        case EditCommand::DeleteBefore:
            if (cursor_ > 0) {
                --cursor_;
                erase(cursor_, 1);
            } else if (!line_.empty()) {
                erase(0, 1);
            }
            return;
        case EditCommand::DeleteUnder:
            if (cursor_ < line_.size()) {
                erase(cursor_, 1);
            }
            return;
        case EditCommand::EraseLine:
            cursor_ = 0;
            erase(0, line_.size());
            return;
        case EditCommand::DeleteToEnd:
            erase(cursor_, line_.size() - cursor_);
            return;
        case EditCommand::Left:
            if (cursor_ > 0) {
                moveCursor(cursor_ - 1);
            }
            return;
        case EditCommand::Right:
            if (cursor_ < line_.size()) {
                moveCursor(cursor_ + 1);
            } else {
                type(" ");
            }
            return;
        case EditCommand::Home:
            moveCursor(0);
            return;
        case EditCommand::End:
            moveCursor(line_.size());
            return;
        case EditCommand::WordLeft:
            wordLeft();
            return;
        case EditCommand::WordRight:
            wordRight();
            return;
        case EditCommand::ToggleInsert:
            insert_ = !insert_;
            return;
        case EditCommand::Tab:
            type(std::string(TAB_STOP - cursor_ % TAB_STOP, ' '));
            return;
        case EditCommand::ToggleLegend:
            writer_.setLegendShown(!screen_.legendShown());
            // An answer typed on row 25 shares the row with the legend; it stays readable.
            echoFrom(0, line_.size());
            return;
        case EditCommand::Bell:
            if (bell_) {
                bell_();
            }
            return;
        case EditCommand::InsertOff:  // the switch is already off
        case EditCommand::Ignore:
        case EditCommand::Accept:
        case EditCommand::Break:
            return;
    }
}

void LineEditor::type(std::string_view text) {
    const std::size_t oldLength = line_.size();
    const std::size_t newLength =
        insert_ ? oldLength + text.size() : std::max(oldLength, cursor_ + text.size());
    if (newLength > MAX_LENGTH) {
        if (bell_) {
            bell_();
        }
        return;
    }
    if (insert_) {
        line_.insert(cursor_, text);
    } else {
        line_.replace(cursor_, std::min(text.size(), oldLength - cursor_), text);
    }
    const std::size_t from = cursor_;
    cursor_ += text.size();
    echoFrom(from, oldLength);
}

void LineEditor::erase(std::size_t from, std::size_t count) {
    const std::size_t oldLength = line_.size();
    line_.erase(from, count);
    echoFrom(from, oldLength);
}

void LineEditor::moveCursor(std::size_t index) {
    cursor_ = index;
    placeScreenCursor();
}

void LineEditor::moveCursorToEnd() {
    moveCursor(line_.size());
}

void LineEditor::wordLeft() {
    std::size_t i = cursor_;
    while (i > 0 && !isWordCharacter(line_[i - 1])) {
        --i;
    }
    if (i == 0) {
        return;  // no word before the cursor: it stays
    }
    while (i > 0 && isWordCharacter(line_[i - 1])) {
        --i;
    }
    moveCursor(i);
}

void LineEditor::wordRight() {
    std::size_t i = cursor_;
    while (i < line_.size() && isWordCharacter(line_[i])) {
        ++i;
    }
    while (i < line_.size() && !isWordCharacter(line_[i])) {
        ++i;
    }
    if (i == line_.size()) {
        return;  // no word after the cursor: it stays
    }
    moveCursor(i);
}

TextCell LineEditor::positionOf(std::size_t index) const {
    const std::size_t offset = static_cast<std::size_t>(startColumn_ - 1) + index;
    const std::size_t answerRow = offset / Screen::COLUMNS;
    return TextCell{rows_.at(answerRow), static_cast<int>(offset % Screen::COLUMNS) + 1};
}

CursorView LineEditor::cursorView() const {
    const TextCell at = positionOf(cursor_);
    return CursorView{true, at.row, at.column, insert_};
}

void LineEditor::echoFrom(std::size_t from, std::size_t oldLength) {
    // Rows are opened before writing, so that scrolling moves what is already shown along with
    // them. A last character in column 80 needs no row below it until the cursor goes there.
    openRowsFor(std::max(cursor_, line_.empty() ? 0 : line_.size() - 1));
    const std::size_t end = std::max(oldLength, line_.size());
    for (std::size_t i = from; i < end; ++i) {
        const TextCell at = positionOf(i);
        screen_.setCursor(at.row, at.column);
        writer_.writeGlyph(i < line_.size() ? static_cast<std::uint8_t>(line_[i]) : ' ');
    }
    placeScreenCursor();
}

void LineEditor::openRowsFor(std::size_t index) {
    const std::size_t needed =
        (static_cast<std::size_t>(startColumn_ - 1) + index) / Screen::COLUMNS + 1;
    while (rows_.size() < needed) {
        const int last = rows_.back();
        screen_.setCursor(last, 1);
        writer_.lineEnd();
        const int opened = screen_.cursorRow();
        if (opened <= last) {
            // The scroll region moved up under the answer; row 25 lies outside it.
            for (int& row : rows_) {
                if (row <= Screen::SCROLL_BOTTOM) {
                    --row;
                }
            }
        }
        rows_.push_back(opened);
    }
}

void LineEditor::placeScreenCursor() {
    // A cursor that reaches the cell after the end moves on to the next row at once; it never
    // waits in the pending-wrap column.
    openRowsFor(cursor_);
    const TextCell at = positionOf(cursor_);
    screen_.setCursor(at.row, at.column);
}

}  // namespace monozero
