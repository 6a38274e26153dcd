/*
 * Prepares text that can be written to a terminal as it stands. Cells pass through
 * terminalCharacter, which replaces unfit characters before the rendering maps the rest, and
 * closingText joins the results into UTF-8 rows. withoutPadding works apart from the screen, on
 * capability strings.
 */
#include "console/backends/terminal/cells/TerminalText.h"

#include <algorithm>

#include "console/platform/CellCharacter.h"
#include "console/platform/Utf8.h"

namespace monozero {

namespace {

constexpr char32_t REPLACEMENT = '?';

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

char32_t terminalCharacter(char32_t character, CellRendering rendering) {
    if (isControl(character) || isSurrogate(character) || character > 0xFFFF) {
        return REPLACEMENT;
    }
    switch (rendering) {
        case CellRendering::Braille:
            return character;
        case CellRendering::Blocks:
            return blockOfBraille(character);
        case CellRendering::Ascii:
            // Braille goes first, because asciiStandIn would turn a pattern into '?'.
            return asciiStandIn(asciiOfBraille(character));
        case CellRendering::Text:
            return withoutFigure(character);
    }
    return REPLACEMENT;
}

std::string withoutPadding(std::string_view capability) {
    std::string plain;
    std::size_t i = 0;
    while (i < capability.size()) {
        // "ab$<5>c" becomes "abc"; a "$<" that is never closed is copied like other text.
        if (capability.substr(i, 2) == "$<") {
            const std::size_t close = capability.find('>', i + 2);
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        plain.push_back(capability[i]);
        ++i;
    }
    return plain;
}

std::string closingText(const Screen& screen, CellRendering rendering) {
    int lastRow = 0;
    for (int row = 1; row <= Screen::ROWS; ++row) {
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            // This tests the character before rendering, so a row of drawn cells counts even where
            // Text blanks it, and then leaves an empty line.
            if (shownCharacter(screen, row, column) != U' ') {
                lastRow = row;
                break;
            }
        }
    }
    // A cursor at the start of a row leaves that row to the prompt; anywhere else the prompt
    // goes below it.
    const int cursorRow = std::min(screen.cursorRow(), Screen::ROWS);
    // With the cursor on row 5, column 1 keeps at least 4 rows and column 2 keeps 5.
    lastRow = std::max(lastRow, screen.cursorColumn() > 1 ? cursorRow : cursorRow - 1);

    std::string text;
    for (int row = 1; row <= lastRow; ++row) {
        std::string line;
        std::size_t contentLength = 0;
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            const char32_t shown =
                terminalCharacter(shownCharacter(screen, row, column), rendering);
            appendUtf8(line, shown);
            if (shown != U' ') {
                // Counted in bytes, not columns, since a braille pattern takes three; the cut
                // below therefore falls after a whole character.
                contentLength = line.size();
            }
        }
        line.resize(contentLength);
        text += line;
        text.push_back('\n');
    }
    return text;
}

}  // namespace monozero
