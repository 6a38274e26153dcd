/*
 * Flattens the screen row by row into a frame, then lists the cells that differ from the frame
 * given last.
 */
#include "console/backends/terminal/CellDiff.h"

#include "console/platform/CellCharacter.h"
#include "console/backends/terminal/TerminalText.h"

namespace monozero {

TerminalFrame terminalFrameOf(const Screen& screen, bool unicodeTerminal) {
    TerminalFrame frame{};
    std::size_t index = 0;
    for (int row = 1; row <= Screen::ROWS; ++row) {
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            frame[index++] =
                terminalCharacter(shownCharacter(screen, row, column), unicodeTerminal);
        }
    }
    return frame;
}

std::vector<CellDiff::Change> CellDiff::update(const TerminalFrame& next) {
    std::vector<Change> changes;
    for (std::size_t index = 0; index < next.size(); ++index) {
        // While known_ is false every cell is reported, whatever shown_ holds.
        if (!known_ || shown_[index] != next[index]) {
            // Back from index to 1-based position: with 80 columns, index 85 is row 85 / 80 + 1 =
            // 2, column 85 % 80 + 1 = 6.
            changes.push_back(Change{static_cast<int>(index) / Screen::COLUMNS + 1,
                                     static_cast<int>(index) % Screen::COLUMNS + 1, next[index]});
        }
    }
    shown_ = next;
    known_ = true;
    return changes;
}

}  // namespace monozero
