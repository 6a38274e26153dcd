#include "console/backends/stream/private/Snapshot.h"

#include "console/platform/CellCharacter.h"
#include "console/platform/Utf8.h"

namespace monozero {

std::string snapshotText(const Screen& screen) {
    std::string text;
    // Room for the widest cells the rule yields (three bytes each) and the line ends.
    text.reserve(static_cast<std::size_t>(Screen::ROWS * (Screen::COLUMNS * 3 + 1) + 2));
    for (int row = 1; row <= Screen::ROWS; ++row) {
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            appendUtf8(text, shownCharacter(screen, row, column));
        }
        text.push_back('\n');
    }
    text += "\f\n";
    return text;
}

}  // namespace monozero
