/*
 * Carries out the printing operations by handing text to writer_ and by setting the cursor, mode
 * and colours on screen_ directly. Arguments are checked before anything changes: runTimeError
 * throws, so a refused call leaves the cursor, mode and colours as they were until the error
 * report is printed.
 */
#include <string>

#include "console/Console.h"
#include "console/private/Account.h"
#include "console/text/NumberFormat.h"

namespace monozero {

namespace {

constexpr int ILLEGAL_ARGUMENT = 5;
constexpr int MAX_FOREGROUND = 31;
constexpr int MAX_BACKGROUND = 15;
constexpr int MAX_BORDER = 15;
constexpr int BLINK_FOREGROUND = 16;
constexpr int BLINK_BIT = 128;

// Packs both colours into one byte: foreground 20 on background 1 gives 16 + 4 + 128 = 148. The
// masks keep each part in its own bits, so background 9 gives the same byte as 1.
std::uint8_t attributeOf(int foreground, int background) {
    const int blink = foreground >= BLINK_FOREGROUND ? BLINK_BIT : 0;
    return static_cast<std::uint8_t>((background & 7) * 16 + (foreground & 15) + blink);
}

}  // namespace

void Console::clearScreen() {
    writer_.clearScreen();
}

void Console::locate(int row, int column) {
    // Row 25 is reachable unless the key legend occupies it.
    const int lastRow = screen_.legendShown() ? Screen::ROWS - 1 : Screen::ROWS;
    if (row < 1 || row > lastRow || column < 1 || column > Screen::COLUMNS) {
        runTimeError(ILLEGAL_ARGUMENT, stop_at::LOCATE);
    }
    screen_.setCursor(row, column);
}

void Console::printText(std::string_view text, PrintEnd end) {
    writer_.printItem(text, end);
}

void Console::printNumber(float value, PrintEnd end) {
    // The blank is part of the item, so it counts when the writer decides whether the number still
    // fits on the row.
    writer_.printItem(formatNumber(value) + ' ', end);
}

void Console::tabTo(int column) {
    writer_.tabTo(column);
}

void Console::printSpaces(int count) {
    writer_.printSpaces(count);
}

void Console::setWidth(int columns) {
    if (columns != Screen::COLUMNS) {
        runTimeError(ILLEGAL_ARGUMENT, stop_at::SET_WIDTH);
    }
    // The text screen already has 80 columns: it is left exactly as it is.
    if (screen_.mode() == Screen::Mode::Graphics) {
        // The account is told first, while the screen still holds what enterText is about to
        // blank.
        account_->screenClearing();
        screen_.enterText();
        if (screen_.legendShown()) {
            writer_.setLegendShown(true);
        }
    }
}

void Console::setColours(int foreground, int background, int border) {
    const bool inRange = foreground >= 0 && foreground <= MAX_FOREGROUND && background >= 0 &&
                         background <= MAX_BACKGROUND && border >= 0 && border <= MAX_BORDER;
    if (screen_.mode() == Screen::Mode::Graphics || !inRange) {
        runTimeError(ILLEGAL_ARGUMENT, stop_at::SET_COLOURS);
    }
    screen_.setAttribute(attributeOf(foreground, background));
    screen_.setBorder(static_cast<std::uint8_t>(border));
}

}  // namespace monozero
