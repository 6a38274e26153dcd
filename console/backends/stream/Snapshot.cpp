#include "console/backends/stream/Snapshot.h"

#include "console/platform/CellCharacter.h"

namespace monozero {
namespace {

void appendUtf8(std::string& text, char32_t character) {
    const auto unit = [](unsigned bits) { return static_cast<char>(bits); };
    const auto value = static_cast<unsigned>(character);
    if (value < 0x80) {
        text.push_back(unit(value));
    } else if (value < 0x800) {
        text.push_back(unit(0xC0U | (value >> 6)));
        text.push_back(unit(0x80U | (value & 0x3FU)));
    } else if (value < 0x10000) {
        text.push_back(unit(0xE0U | (value >> 12)));
        text.push_back(unit(0x80U | ((value >> 6) & 0x3FU)));
        text.push_back(unit(0x80U | (value & 0x3FU)));
    } else {
        text.push_back(unit(0xF0U | (value >> 18)));
        text.push_back(unit(0x80U | ((value >> 12) & 0x3FU)));
        text.push_back(unit(0x80U | ((value >> 6) & 0x3FU)));
        text.push_back(unit(0x80U | (value & 0x3FU)));
    }
}

}  // namespace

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
