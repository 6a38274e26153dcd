#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/backends/terminal/cells/CellRendering.h"
#include "console/screen/Screen.h"

namespace monozero {

// One cell as a terminal shows it: the character and the PC colours (foreground in the low
// four bits, background in the next three).
// A cell of the picture (see pictureRows below) is a blank that the text layer must not
// write over unasked.
struct TerminalCell {
    char32_t character = U' ';
    std::uint8_t colours = Screen::DEFAULT_ATTRIBUTE;
    bool picture = false;
    bool operator==(const TerminalCell&) const = default;
};

// The cells of the 80x25 grid as a terminal shows them, row by row.
using TerminalFrame = std::array<TerminalCell, Screen::ROWS * Screen::COLUMNS>;

// The frame of a screen, every character already safe to send (see terminalCharacter). Blinking
// is shown steady; the graphics screen is all in the default colours, lit pixels being the
// foreground. Where a picture shows the first `pictureRows` rows of the graphics screen, their
// cells that show as text (see showsAsText) hold it, and those with figure pixels are picture
// cells.
TerminalFrame terminalFrameOf(const Screen& screen, CellRendering rendering, int pictureRows = 0);

// Remembers what the terminal shows, so that only the cells that change are sent.
class CellDiff {
  public:
    struct Change {
        int row = 1;  // 1-based, as on the Screen
        int column = 1;
        char32_t character = U' ';
        std::uint8_t colours = Screen::DEFAULT_ATTRIBUTE;
        bool picture = false;
        bool operator==(const Change&) const = default;
    };

    // The cells of `next` that differ from what is shown, in reading order; afterwards `next`
    // counts as shown. While the terminal's content is unknown every cell is a change.
    std::vector<Change> update(const TerminalFrame& next);

    // The terminal's content is unknown (cleared, resized, drawn over).
    void forget() { known_ = false; }

  private:
    TerminalFrame shown_{};
    bool known_ = false;
};

}  // namespace monozero
