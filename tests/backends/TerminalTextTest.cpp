/*
 * Checks the way from a Screen to what a terminal is sent. A screen and a rendering make a frame
 * of cells through terminalFrameOf, and CellDiff reduces successive frames to the cells that
 * changed, so its tests depend on the order of the updates. Two other paths are tested on their
 * own: the plain text left behind by closingText, and the removal of padding marks from capability
 * strings. Through the character tests runs one rule: a control code comes out as a glyph or a
 * question mark, not as itself.
 */
#include "console/backends/terminal/cells/TerminalText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/backends/terminal/cells/CellDiff.h"

namespace monozero {
namespace {

// Puts one byte in each cell from the given position on, without wrapping, so the text must fit in
// its row. Bytes are code-page codes, so a UTF-8 letter of two bytes would fill two cells.
void writeText(Screen& screen, int row, int column, std::string_view text) {
    for (const char c : text) {
        screen.writeCell(row, column++, static_cast<std::uint8_t>(c));
    }
}

TEST(TerminalText, OnlyPrintableCharactersReachTheTerminal) {
    constexpr auto BRAILLE = CellRendering::Braille;
    constexpr auto BLOCKS = CellRendering::Blocks;
    constexpr auto ASCII = CellRendering::Ascii;
    struct Case {
        char32_t character;
        CellRendering rendering;
        char32_t sent;
    };
    // The input is a Unicode character, not a code-page byte: 27 here is Esc itself and becomes a
    // question mark, while the arrow glyph U+2190 has its own row. The refused values cover the C0
    // controls, DEL, the C1 range (0x9B alone can open a control sequence), a lone surrogate and a
    // character above U+FFFF.
    const Case cases[] = {
        {U'A', BRAILLE, U'A'},
        {U'A', ASCII, U'A'},
        {U'\u2591', BRAILLE, U'\u2591'},
        {U'\u2591', BLOCKS, U'\u2591'},
        {U'\u2591', ASCII, U'#'},
        {U'\u263C', BLOCKS, U'\u263C'},  // the marker
        {U'\u263C', ASCII, U'*'},
        {U'\u2800', ASCII, U' '},  // braille without dots
        {U'\u28FF', ASCII, U'#'},
        {U'\u28FF', BLOCKS, U'\u2588'},
        {U'\u2847', BRAILLE, U'\u2847'},
        {U'\u2190', ASCII, U'<'},  // not in the code page's ASCII, but it has a stand-in
        {U'\u00E9', ASCII, U'e'},
        {U'\u4E00', ASCII, U'?'},  // not in the code page at all
        {0, BRAILLE, U'?'},
        {7, BRAILLE, U'?'},
        {27, BLOCKS, U'?'},
        {127, ASCII, U'?'},
        {0x85, BRAILLE, U'?'},
        {0x9B, BRAILLE, U'?'},
        {0xD800, BRAILLE, U'?'},
        {0x1F600, BLOCKS, U'?'},
    };
    for (const auto& [character, rendering, sent] : cases) {
        EXPECT_EQ(terminalCharacter(character, rendering), sent)
            << "U+" << std::hex << static_cast<unsigned>(character) << " rendering "
            << static_cast<int>(rendering);
    }
}

TEST(TerminalText, PaddingIsTakenOutOfCapabilities) {
    // A mark runs from the dollar sign to the closing angle bracket, flags such as * and /
    // included, and may stand at either end. Without a closing bracket it is ordinary text and
    // stays.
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
            // Scatters dots over the bitmap, so that the frames are also made from drawn cells and
            // not from printed ones alone.
            for (int x = 0; x < Screen::WIDTH; x += 3) {
                screen.setPixel(x, x % Screen::HEIGHT, true);
            }
        }
        for (int code = 0; code < 256; ++code) {
            // Rows and columns count from 1. With 80 columns, code 80 lands at row 2, column 1,
            // and code 255 at row 4, column 16.
            screen.writeCell(code / Screen::COLUMNS + 1, code % Screen::COLUMNS + 1,
                             static_cast<std::uint8_t>(code));
        }
        for (const CellRendering rendering : {CellRendering::Braille, CellRendering::Blocks,
                                              CellRendering::Ascii, CellRendering::Text}) {
            const TerminalFrame frame = terminalFrameOf(screen, rendering);
            for (std::size_t i = 0; i < frame.size(); ++i) {
                const char32_t c = frame[i].character;
                // Leaves 0x20 to 0x7E and 0xA0 to 0xFFFF. The C1 range needs its own test because
                // those values lie above the ASCII controls.
                EXPECT_TRUE(c >= 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0x9F) && c <= 0xFFFF)
                    << "cell " << i << " graphics " << graphics;
                if (rendering == CellRendering::Ascii) {
                    EXPECT_LT(c, 0x7FU) << "cell " << i;
                }
            }
        }
    }
}

// For screen readers: the graphics screen as its printed text alone.
TEST(TerminalText, TheTextRenderingShowsPrintedCellsAndLeavesDrawnOnesBlank) {
    Screen screen;
    screen.enterGraphics();
    for (int x = 0; x < Screen::WIDTH; ++x) {
        screen.setPixel(x, 3, true);   // a line through row 1
        screen.setPixel(x, 20, true);  // and one through row 3, under the text
    }
    const std::string_view label = "EVEN";
    for (std::size_t i = 0; i < label.size(); ++i) {
        screen.writeCell(3, 46 + static_cast<int>(i), static_cast<std::uint8_t>(label[i]));
    }
    screen.writeCell(3, 60, 15);  // the bet marker
    const TerminalFrame braille = terminalFrameOf(screen, CellRendering::Braille);
    const TerminalFrame text = terminalFrameOf(screen, CellRendering::Text);
    // Turns a position counted from 1 into an index of the frame, which is stored row by row: row
    // 3, column 46 is 2 x 80 + 45 = 205.
    const auto at = [](int row, int column) {
        return static_cast<std::size_t>((row - 1) * Screen::COLUMNS + column - 1);
    };
    // Shows that the line really was drawn; otherwise the blanks expected below would prove
    // nothing.
    EXPECT_NE(braille[at(1, 1)].character, U' ');  // the line, as braille
    for (int column = 1; column <= Screen::COLUMNS; ++column) {
        EXPECT_EQ(text[at(1, column)].character, U' ') << "row 1, column " << column;
    }
    // Columns 46 to 49 hold the label and column 60 the marker. The ten cells between hold only
    // the drawn line, so they must come out as blanks.
    std::u32string row3;
    for (int column = 46; column <= 60; ++column) {
        row3.push_back(text[at(3, column)].character);
    }
    EXPECT_EQ(row3, U"EVEN          \u263C");
}

TEST(TerminalText, TheClosingTextEndsWhereThePromptShouldFollow) {
    struct Case {
        const char* what;
        int cursorRow;
        int cursorColumn;
        std::string expected;
    };
    // The first newline in each result is the empty row 1, and the two blanks are columns 1 and 2
    // before the text. A cursor at column 1 of row 4 ends the output after row 3, the same as a
    // cursor inside row 3.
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
        EXPECT_EQ(closingText(screen, CellRendering::Braille), expected) << what;
    }
    // A screen with nothing on it gives no output at all, not even a newline.
    EXPECT_EQ(closingText(Screen{}, CellRendering::Braille), "");
}

TEST(TerminalText, TheClosingTextShowsGlyphsNotControls) {
    Screen screen;
    screen.writeCell(1, 1, 15);   // the marker glyph
    screen.writeCell(1, 2, 27);   // Esc's glyph, an arrow
    screen.writeCell(1, 3, 130);  // é
    screen.writeCell(25, 80, 'Z');
    // The cursor stands one past the last column. The count of newlines below shows that this adds
    // no row after the 25th.
    screen.setCursor(25, 81);
    const std::string text = closingText(screen, CellRendering::Braille);
    // Row 1 ends right after its third glyph because trailing blanks are dropped. The 79 blanks
    // before the Z stay, since text follows them.
    EXPECT_EQ(text.substr(0, text.find('\n')), "\u263C\u2190\u00E9");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), Screen::ROWS);
    EXPECT_TRUE(text.ends_with(std::string(79, ' ') + "Z\n"));
    EXPECT_EQ(text.find('\x1b'), std::string::npos);

    EXPECT_EQ(closingText(screen, CellRendering::Ascii).substr(0, 4), "*<e\n");
}

TEST(TerminalCellDiff, SendsEverythingFirstThenOnlyTheChanges) {
    Screen screen;
    CellDiff diff;
    const auto first = diff.update(terminalFrameOf(screen, CellRendering::Braille));
    EXPECT_EQ(first.size(), std::size_t{Screen::ROWS * Screen::COLUMNS});
    // The first update has remembered its frame, so an equal one gives no changes.
    EXPECT_TRUE(diff.update(terminalFrameOf(screen, CellRendering::Braille)).empty());

    screen.writeCell(25, 80, 'B');
    screen.writeCell(3, 7, 'A');
    screen.writeCell(3, 8, ' ');  // written, but unchanged
    // Changes come in screen order, not in the order of writing: the B was written first but is
    // listed last.
    const std::vector<CellDiff::Change> expected{{3, 7, U'A'}, {25, 80, U'B'}};
    EXPECT_EQ(diff.update(terminalFrameOf(screen, CellRendering::Braille)), expected);

    // A cell whose colours alone change is sent again; the blink is shown steady.
    screen.setAttribute(0x1E);
    screen.writeCell(3, 7, 'A');
    // Only the blink bit differs from the attribute the cell had, so (3, 8) must not appear among
    // the changes.
    screen.setAttribute(0x80 | Screen::DEFAULT_ATTRIBUTE);
    screen.writeCell(3, 8, ' ');
    const std::vector<CellDiff::Change> recoloured{{3, 7, U'A', 0x1E}};
    EXPECT_EQ(diff.update(terminalFrameOf(screen, CellRendering::Braille)), recoloured);

    // After this the next update has nothing to compare with and sends the full screen again,
    // although no cell has changed.
    diff.forget();
    EXPECT_EQ(diff.update(terminalFrameOf(screen, CellRendering::Braille)).size(),
              std::size_t{Screen::ROWS * Screen::COLUMNS});
}

}  // namespace
}  // namespace monozero
