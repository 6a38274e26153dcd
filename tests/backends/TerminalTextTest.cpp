#include "console/backends/terminal/TerminalText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/backends/terminal/CellDiff.h"

namespace monozero {
namespace {

void writeText(Screen& screen, int row, int column, std::string_view text) {
    for (const char c : text) {
        screen.writeCell(row, column++, static_cast<std::uint8_t>(c));
    }
}

TEST(TerminalText, OnlyPrintableCharactersReachTheTerminal) {
    struct Case {
        char32_t character;
        bool unicodeTerminal;
        char32_t sent;
    };
    const Case cases[] = {
        {U'A', true, U'A'},
        {U'A', false, U'A'},
        {U'\u2591', true, U'\u2591'},
        {U'\u2591', false, U'?'},
        {U'\u2800', false, U' '},  // braille without dots
        {U'\u28FF', false, U'#'},
        {U'\u2847', true, U'\u2847'},
        {0, true, U'?'},
        {7, true, U'?'},
        {27, true, U'?'},
        {127, true, U'?'},
        {0x85, true, U'?'},
        {0x9B, true, U'?'},
        {0xD800, true, U'?'},
        {0x1F600, true, U'?'},
    };
    for (const auto& [character, unicodeTerminal, sent] : cases) {
        EXPECT_EQ(terminalCharacter(character, unicodeTerminal), sent)
            << "U+" << std::hex << static_cast<unsigned>(character) << " unicode "
            << unicodeTerminal;
    }
}

TEST(TerminalText, PaddingIsTakenOutOfCapabilities) {
    EXPECT_EQ(withoutPadding("\x1b[H\x1b[2J$<50>"), "\x1b[H\x1b[2J");
    EXPECT_EQ(withoutPadding("$<5*/>\x1b[?1049l"), "\x1b[?1049l");
    EXPECT_EQ(withoutPadding("cost $<unterminated"), "cost $<unterminated");
}

// Every code of the code page, in both modes, arrives as something a terminal only displays.
TEST(TerminalText, NoCellOfAnyScreenSendsAControlCharacter) {
    for (const bool graphics : {false, true}) {
        Screen screen;
        if (graphics) {
            screen.enterGraphics();
            for (int x = 0; x < Screen::WIDTH; x += 3) {
                screen.setPixel(x, x % Screen::HEIGHT, true);
            }
        }
        for (int code = 0; code < 256; ++code) {
            screen.writeCell(code / Screen::COLUMNS + 1, code % Screen::COLUMNS + 1,
                             static_cast<std::uint8_t>(code));
        }
        for (const bool unicodeTerminal : {false, true}) {
            const TerminalFrame frame = terminalFrameOf(screen, unicodeTerminal);
            for (std::size_t i = 0; i < frame.size(); ++i) {
                const char32_t c = frame[i].character;
                EXPECT_TRUE(c >= 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0x9F) && c <= 0xFFFF)
                    << "cell " << i << " graphics " << graphics;
                if (!unicodeTerminal) {
                    EXPECT_LT(c, 0x7FU) << "cell " << i;
                }
            }
        }
    }
}

TEST(TerminalText, TheClosingTextEndsWhereThePromptShouldFollow) {
    struct Case {
        const char* what;
        int cursorRow;
        int cursorColumn;
        std::string expected;
    };
    const Case cases[] = {
        // The cursor below the last line: the prompt takes the cursor's row.
        {"cursor at the start of row 4", 4, 1, "\n  NOTICE\n\n"},
        // The cursor within a row: the prompt goes below that row.
        {"cursor inside row 3", 3, 5, "\n  NOTICE\n\n"},
        // The cursor above the text: all the text stays.
        {"cursor at the top", 1, 1, "\n  NOTICE\n"},
    };
    for (const auto& [what, cursorRow, cursorColumn, expected] : cases) {
        Screen screen;
        writeText(screen, 2, 3, "NOTICE");
        screen.setCursor(cursorRow, cursorColumn);
        EXPECT_EQ(closingText(screen, true), expected) << what;
    }
    EXPECT_EQ(closingText(Screen{}, true), "");
}

TEST(TerminalText, TheClosingTextShowsGlyphsNotControls) {
    Screen screen;
    screen.writeCell(1, 1, 15);   // the marker glyph
    screen.writeCell(1, 2, 27);   // Esc's glyph, an arrow
    screen.writeCell(1, 3, 130);  // é
    screen.writeCell(25, 80, 'Z');
    screen.setCursor(25, 81);
    const std::string text = closingText(screen, true);
    EXPECT_EQ(text.substr(0, text.find('\n')), "\u263C\u2190\u00E9");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), Screen::ROWS);
    EXPECT_TRUE(text.ends_with(std::string(79, ' ') + "Z\n"));
    EXPECT_EQ(text.find('\x1b'), std::string::npos);

    EXPECT_EQ(closingText(screen, false).substr(0, 4), "???\n");
}

TEST(TerminalCellDiff, SendsEverythingFirstThenOnlyTheChanges) {
    Screen screen;
    CellDiff diff;
    const auto first = diff.update(terminalFrameOf(screen, true));
    EXPECT_EQ(first.size(), std::size_t{Screen::ROWS * Screen::COLUMNS});
    EXPECT_TRUE(diff.update(terminalFrameOf(screen, true)).empty());

    screen.writeCell(25, 80, 'B');
    screen.writeCell(3, 7, 'A');
    screen.writeCell(3, 8, ' ');  // written, but unchanged
    const std::vector<CellDiff::Change> expected{{3, 7, U'A'}, {25, 80, U'B'}};
    EXPECT_EQ(diff.update(terminalFrameOf(screen, true)), expected);

    // A cell whose colours alone change is sent again; the blink is shown steady.
    screen.setAttribute(0x1E);
    screen.writeCell(3, 7, 'A');
    screen.setAttribute(0x80 | Screen::DEFAULT_ATTRIBUTE);
    screen.writeCell(3, 8, ' ');
    const std::vector<CellDiff::Change> recoloured{{3, 7, U'A', 0x1E}};
    EXPECT_EQ(diff.update(terminalFrameOf(screen, true)), recoloured);

    diff.forget();
    EXPECT_EQ(diff.update(terminalFrameOf(screen, true)).size(),
              std::size_t{Screen::ROWS * Screen::COLUMNS});
}

}  // namespace
}  // namespace monozero
