#pragma once

#include <string>

#include "console/screen/Screen.h"

namespace monozero::test {

// A row of the screen as the 80 codes of its cells.
inline std::string rowText(const Screen& screen, int row) {
    std::string text;
    for (int column = 1; column <= Screen::COLUMNS; ++column) {
        text.push_back(static_cast<char>(screen.cell(row, column).code));
    }
    return text;
}

// `length` codes of a row from `column` on.
inline std::string cellsText(const Screen& screen, int row, int column, int length) {
    return rowText(screen, row)
        .substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
}

// A row with its trailing blanks removed, for comparing with the text expected there.
inline std::string trimmedRow(const Screen& screen, int row) {
    std::string text = rowText(screen, row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace monozero::test
