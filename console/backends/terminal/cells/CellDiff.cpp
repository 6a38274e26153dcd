/*
 * Flattens a screen into a frame of terminal cells, then compares that frame with the last one to
 * list what must be sent. Both steps count cells row by row, so an index alone gives back its row
 * and column.
 */
#include "console/backends/terminal/cells/CellDiff.h"

#include "console/backends/terminal/cells/CellFigures.h"
#include "console/backends/terminal/cells/TerminalText.h"
#include "console/platform/CellCharacter.h"

namespace monozero {

namespace {

constexpr std::uint8_t BLINK = 0x80;

}  // namespace

TerminalFrame terminalFrameOf(const Screen& screen, CellRendering rendering, int pictureRows) {
    const bool graphics = screen.mode() == Screen::Mode::Graphics;
    TerminalFrame frame{};
    std::size_t index = 0;
    for (int row = 1; row <= Screen::ROWS; ++row) {
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            TerminalCell& cell = frame[index++];
            if (graphics && row <= pictureRows) {
                if (showsAsText(screen, row, column)) {
                    // Needs no terminalCharacter: showsAsText has already limited it to printable
                    // ASCII.
                    cell.character = shownCharacter(screen, row, column);
                } else {
                    cell.picture = hasFigure(screen.cellPixels(row, column));
                }
                continue;
            }
            cell.character = terminalCharacter(shownCharacter(screen, row, column), rendering);
            if (!graphics) {
                // Clears the top bit: 0x87 becomes 0x07, so a change of blink alone sends nothing.
                cell.colours = screen.cell(row, column).attribute & ~BLINK;
            }
        }
    }
    return frame;
}

std::vector<CellDiff::Change> CellDiff::update(const TerminalFrame& next) {
    std::vector<Change> changes;
    for (std::size_t index = 0; index < next.size(); ++index) {
        if (!known_ || shown_[index] != next[index]) {
            // With 80 columns, index 85 gives row 2, column 6.
            changes.push_back(Change{static_cast<int>(index) / Screen::COLUMNS + 1,
                                     static_cast<int>(index) % Screen::COLUMNS + 1,
                                     next[index].character, next[index].colours,
                                     next[index].picture});
        }
    }
    // Recorded before the caller sends anything: if a change is dropped, forget() must follow or
    // that cell stays stale.
    shown_ = next;
    known_ = true;
    return changes;
}

}  // namespace monozero
