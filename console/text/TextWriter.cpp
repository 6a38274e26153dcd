#include "console/text/TextWriter.h"

#include <algorithm>
#include <string>
#include <utility>

namespace monozero {

namespace {

constexpr int PENDING_WRAP_COLUMN = Screen::COLUMNS + 1;
constexpr int ZONE_WIDTH = 14;
constexpr int TAB_WIDTH = 8;
constexpr int LEGEND_FIELD_WIDTH = 8;
constexpr int LEGEND_KEYS = 10;

// Control codes that act when printed; every other code is drawn.
constexpr std::uint8_t BELL_CODE = 7;
constexpr std::uint8_t TAB_CODE = 9;
constexpr std::uint8_t LINE_FEED_CODE = 10;
constexpr std::uint8_t HOME_CODE = 11;
constexpr std::uint8_t CLEAR_CODE = 12;
constexpr std::uint8_t RETURN_CODE = 13;
constexpr std::uint8_t RIGHT_CODE = 28;
constexpr std::uint8_t LEFT_CODE = 29;
constexpr std::uint8_t UP_CODE = 30;
constexpr std::uint8_t DOWN_CODE = 31;

}  // namespace

TextWriter::TextWriter(Screen& screen, std::function<void()> bell)
    : screen_(screen), bell_(std::move(bell)) {}

void TextWriter::writeCharacter(std::uint8_t code) {
    switch (code) {
        case BELL_CODE:
            if (bell_) {
                bell_();
            }
            return;
        case TAB_CODE:
            // At least one blank, so a tab at a tab stop still moves.
            do {
                writeGlyph(' ');
            } while ((screen_.cursorColumn() - 1) % TAB_WIDTH != 0);
            return;
        case LINE_FEED_CODE:
        case RETURN_CODE:
            lineEnd();
            return;
        case HOME_CODE:
            screen_.setCursor(1, 1);
            return;
        case CLEAR_CODE:
            clearScreen();
            return;
        case RIGHT_CODE:
            cursorRight();
            return;
        case LEFT_CODE:
            cursorLeft();
            return;
        case UP_CODE:
            if (screen_.cursorRow() > 1) {
                screen_.setCursor(screen_.cursorRow() - 1, screen_.cursorColumn());
            }
            return;
        case DOWN_CODE:
            // Row 24 is the bottom of the scroll region and row 25 has nothing below it.
            if (screen_.cursorRow() < Screen::SCROLL_BOTTOM) {
                screen_.setCursor(screen_.cursorRow() + 1, screen_.cursorColumn());
            }
            return;
        default:
            writeGlyph(code);
            return;
    }
}

void TextWriter::writeGlyph(std::uint8_t code) {
    if (screen_.cursorColumn() >= PENDING_WRAP_COLUMN) {
        lineEnd();
    }
    if (observer_ != nullptr) {
        observer_->glyphWriting(screen_.cursorRow(), screen_.cursorColumn());
    }
    screen_.writeCell(screen_.cursorRow(), screen_.cursorColumn(), code);
    screen_.setCursor(screen_.cursorRow(), screen_.cursorColumn() + 1);
}

void TextWriter::lineEnd() {
    const int row = screen_.cursorRow();
    if (observer_ != nullptr) {
        observer_->lineEnding(row, screen_.cursorColumn());
    }
    if (row >= Screen::SCROLL_BOTTOM) {
        // Row 25 is outside the region: a line end from it scrolls the region and lands on
        // the region's bottom row, so row 25 itself never moves.
        screen_.scrollUp(Screen::SCROLL_TOP, Screen::SCROLL_BOTTOM);
        screen_.setCursor(Screen::SCROLL_BOTTOM, 1);
    } else {
        screen_.setCursor(row + 1, 1);
    }
}

void TextWriter::printItem(std::string_view item, PrintEnd end) {
    const auto length = static_cast<long long>(item.size());
    const int column = screen_.cursorColumn();
    if (column != 1 && length > Screen::COLUMNS - (column - 1)) {
        lineEnd();
    }
    for (const char c : item) {
        writeCharacter(static_cast<std::uint8_t>(c));
    }
    applyEnd(end);
}

void TextWriter::applyEnd(PrintEnd end) {
    switch (end) {
        case PrintEnd::LineEnd:
            lineEnd();
            return;
        case PrintEnd::NoLineEnd:
            return;
        case PrintEnd::NextZone: {
            const int column = screen_.cursorColumn();
            const int toZone = ZONE_WIDTH - (column - 1) % ZONE_WIDTH;
            // A zone is only started when a whole zone still fits after it; the last zone
            // on a line therefore begins at column 57.
            if (Screen::COLUMNS - (column - 1) >= toZone + ZONE_WIDTH) {
                writeBlanks(toZone);
            } else {
                lineEnd();
            }
            return;
        }
    }
}

void TextWriter::tabTo(int column) {
    const int target = column <= 1 ? 0 : (column - 1) % Screen::COLUMNS;
    const int current = screen_.cursorColumn() - 1;
    if (target < current) {
        lineEnd();
        writeBlanks(target);
    } else {
        writeBlanks(target - current);
    }
}

void TextWriter::printSpaces(int count) {
    if (count > 0) {
        writeBlanks(count % Screen::COLUMNS);
    }
}

void TextWriter::writeText(std::string_view text) {
    for (const char c : text) {
        writeCharacter(static_cast<std::uint8_t>(c));
    }
}

void TextWriter::teletypeText(std::string_view text) {
    for (const char c : text) {
        if (screen_.cursorColumn() >= PENDING_WRAP_COLUMN) {
            teletypeLineEnd();
        }
        if (observer_ != nullptr) {
            observer_->glyphWriting(screen_.cursorRow(), screen_.cursorColumn());
        }
        screen_.writeCell(screen_.cursorRow(), screen_.cursorColumn(),
                          static_cast<std::uint8_t>(c));
        screen_.setCursor(screen_.cursorRow(), screen_.cursorColumn() + 1);
    }
}

void TextWriter::teletypeLineEnd() {
    const int row = screen_.cursorRow();
    if (observer_ != nullptr) {
        observer_->lineEnding(row, screen_.cursorColumn());
    }
    if (row >= Screen::ROWS) {
        screen_.scrollUp(1, Screen::ROWS);
        screen_.setCursor(Screen::ROWS, 1);
    } else {
        screen_.setCursor(row + 1, 1);
    }
}

void TextWriter::clearScreen() {
    if (observer_ != nullptr) {
        observer_->screenClearing();
    }
    if (screen_.legendShown()) {
        screen_.clearRows(1, Screen::ROWS - 1);
        drawLegend();
    } else {
        screen_.clearRows(1, Screen::ROWS);
    }
    screen_.setCursor(1, 1);
}

void TextWriter::setLegendShown(bool shown) {
    screen_.setLegendShown(shown);
    if (shown) {
        drawLegend();
    } else {
        screen_.clearRows(Screen::ROWS, Screen::ROWS);
    }
}

void TextWriter::drawLegend() {
    // No function key has a meaning in the game, so each field holds only its key number.
    screen_.clearRows(Screen::ROWS, Screen::ROWS);
    for (int key = 1; key <= LEGEND_KEYS; ++key) {
        const std::string label = std::to_string(key);
        int column = (key - 1) * LEGEND_FIELD_WIDTH + 1;
        for (const char c : label) {
            screen_.writeCell(Screen::ROWS, column++, static_cast<std::uint8_t>(c));
        }
    }
}

void TextWriter::writeBlanks(int count) {
    for (int i = 0; i < count; ++i) {
        writeGlyph(' ');
    }
}

void TextWriter::cursorRight() {
    const int row = screen_.cursorRow();
    const int column = screen_.cursorColumn();
    if (column < Screen::COLUMNS) {
        screen_.setCursor(row, column + 1);
    } else if (row < Screen::SCROLL_BOTTOM) {
        // The right edge (a pending wrap included) continues on the next row; the bottom of
        // the region and row 25 have no row below to move to.
        screen_.setCursor(row + 1, 1);
    }
}

void TextWriter::cursorLeft() {
    const int row = screen_.cursorRow();
    const int column = screen_.cursorColumn();
    if (column > 1) {
        // A pending wrap is seen on column 80, so the move starts from there.
        screen_.setCursor(row, std::min(column, Screen::COLUMNS) - 1);
    } else if (row > 1) {
        screen_.setCursor(row - 1, Screen::COLUMNS);
    }
}

}  // namespace monozero
