/*
 * Checks which Unicode character stands for a screen cell. The first tests cover the table between
 * character codes and Unicode in both directions; the others write, draw, scroll and clear on a
 * Screen and ask shownCharacter about single cells. In text mode the code in the cell decides. In
 * graphics mode a cell shows its printed character while its pixels still match, and otherwise a
 * braille pattern of its lit blocks, or a blank when it is dark.
 */
#include "console/platform/CellCharacter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "console/screen/Font.h"

namespace monozero {
namespace {

// True when no row of the glyph has a bit set, which is how the last test notices a font without
// drawn shapes.
bool isDark(const Glyph& glyph) {
    return std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t bits) { return bits == 0; });
}

TEST(CellCharacterCodePage, ShowsTheCodePageCharacterOfSampleCodes) {
    struct Case {
        std::uint8_t code;
        char32_t shown;
    };
    const Case cases[] = {
        {0, U' '},        {32, U' '},       {255, U' '},      {1, U'\u263A'},   {3, U'\u2665'},
        {7, U'\u2022'},   {13, U'\u266A'},  {15, U'\u263C'},  {27, U'\u2190'},  {31, U'\u25BC'},
        {65, U'A'},       {126, U'~'},      {127, U'\u2302'}, {128, U'\u00C7'}, {158, U'\u20A7'},
        {176, U'\u2591'}, {179, U'\u2502'}, {201, U'\u2554'}, {219, U'\u2588'}, {224, U'\u03B1'},
        {225, U'\u00DF'}, {227, U'\u03C0'}, {249, U'\u2219'}, {250, U'\u00B7'}, {254, U'\u25A0'},
    };
    for (const auto& [code, shown] : cases) {
        EXPECT_EQ(unicodeOfCode(code), shown) << "code " << int{code};
    }
}

TEST(CellCharacterCodePage, NoCodeShowsAControlCharacterAndOnlyTheBlanksRepeat) {
    std::set<char32_t> seen;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int code = 0; code < 256; ++code) {
        const char32_t shown = unicodeOfCode(static_cast<std::uint8_t>(code));
        EXPECT_GE(shown, U' ') << "code " << code;
        // These are DEL and the C1 controls; the check above already rules out everything below
        // the blank.
        EXPECT_FALSE(shown >= 0x7F && shown <= 0x9F) << "code " << code;
        if (shown != U' ') {
            EXPECT_TRUE(seen.insert(shown).second) << "code " << code << " repeats a character";
        }
    }
    // Codes 0, 32 and 255 all show a blank and are not inserted, which leaves 256 - 3 = 253
    // distinct characters.
    EXPECT_EQ(seen.size(), 253U);
}

TEST(CellCharacterCodePage, EveryShownCharacterLeadsBackToItsCode) {
    // Codes 0 and 255 are left out because they show a blank, and a blank leads back to 32.
    for (int code = 1; code < 255; ++code) {
        const auto back = codeOfUnicode(unicodeOfCode(static_cast<std::uint8_t>(code)));
        ASSERT_TRUE(back.has_value()) << "code " << code;
        EXPECT_EQ(*back, code);
    }
}

TEST(CellCharacterCodePage, TypedCharactersFindTheirCodes) {
    struct Case {
        char32_t typed;
        std::optional<std::uint8_t> code;
    };
    // Several characters may lead to one code, so this direction accepts more than the table
    // shows: code 225 is shown as the sharp s, yet a typed beta finds it too.
    const Case cases[] = {
        {U'\u00A0', 255},           // the no-break space is code 255, not a blank
        {U'\t', 9},                 // ASCII is the code page's own lower half
        {U'\u007F', 127},           //
        {U'\u03B2', 225},           // the beta that fonts draw for the sharp s
        {U'\u03BC', 230},           // micro and mu alike
        {U'\u2126', 234},           // the ohm sign for omega
        {U'\u0080', std::nullopt},  // C1 controls are not in the code page
        {U'\u009B', std::nullopt},
        {U'\u20AC', std::nullopt},  // the euro sign came later
        {U'\u2800', std::nullopt},
        {U'\U0001F3B2', std::nullopt},
    };
    for (const auto& [typed, code] : cases) {
        EXPECT_EQ(codeOfUnicode(typed), code) << "U+" << std::hex << static_cast<unsigned>(typed);
    }
}

TEST(CellCharacterText, TextCellsShowTheirCodeWhateverTheBitmapHolds) {
    Screen screen;
    screen.writeCell(1, 1, 15);
    screen.writeCell(1, 2, 0);
    screen.writeCell(1, 3, 'Z');
    EXPECT_EQ(shownCharacter(screen, 1, 1), U'\u263C');
    EXPECT_EQ(shownCharacter(screen, 1, 2), U' ');
    EXPECT_EQ(shownCharacter(screen, 1, 3), U'Z');
    // A cell that was never written reads as a blank, here in the last row and column.
    EXPECT_EQ(shownCharacter(screen, 25, 80), U' ');
}

TEST(CellCharacterGraphics, APrintedCharacterShowsItselfForEveryCode) {
    Screen screen;
    screen.enterGraphics();
    for (int code = 0; code < 256; ++code) {
        // The codes fill the rows from the top left: code 255 lands in row 1 + 255 / 80 = 4,
        // column 1 + 255 % 80 = 16.
        const int row = 1 + code / Screen::COLUMNS;
        const int column = 1 + code % Screen::COLUMNS;
        screen.writeCell(row, column, static_cast<std::uint8_t>(code));
        EXPECT_EQ(shownCharacter(screen, row, column),
                  unicodeOfCode(static_cast<std::uint8_t>(code)))
            << "code " << code;
    }
}

// A braille character has two columns of four dots, one dot for each block, and a single lit pixel
// is enough to set it. Pixel (5, 4) lies in block column 5 / 4 = 1 and block row 4 / 2 = 2, whose
// dot has the value 0x20, hence U+2820.
TEST(CellCharacterGraphics, DrawingOnABlankCellShowsOneBrailleDotPerLitBlock) {
    struct Case {
        int x;
        int y;
        char32_t shown;
    };
    // Pixels relative to the cell's top left; blocks are 4 pixels wide and 2 high.
    const Case cases[] = {
        {0, 0, U'\u2801'}, {3, 1, U'\u2801'}, {0, 2, U'\u2802'}, {2, 5, U'\u2804'},
        {1, 7, U'\u2840'}, {4, 0, U'\u2808'}, {7, 3, U'\u2810'}, {5, 4, U'\u2820'},
        {7, 7, U'\u2880'}, {4, 6, U'\u2880'},
    };
    for (const auto& [x, y, shown] : cases) {
        // A new screen for each pixel, since dots left from earlier cases would combine with this
        // one.
        Screen screen;
        screen.enterGraphics();
        // Cell (3, 5) covers x 32-39 and y 16-23.
        screen.setPixel(32 + x, 16 + y, true);
        EXPECT_EQ(shownCharacter(screen, 3, 5), shown) << "pixel " << x << "," << y;
        // The cell to the left ends at x 31, so a dot here would mean that the cell boundary is
        // off.
        EXPECT_EQ(shownCharacter(screen, 3, 4), U' ');
    }
}

TEST(CellCharacterGraphics, DotsCombineAndAFullCellSetsAllEight) {
    Screen screen;
    screen.enterGraphics();
    screen.setPixel(0, 0, true);  // left, row 0
    screen.setPixel(7, 7, true);  // right, row 3
    screen.setPixel(2, 6, true);  // left, row 3
    // The dots add up: 0x01 for the first pixel, 0x80 for the second and 0x40 for the third make
    // 0xC1 above U+2800.
    EXPECT_EQ(shownCharacter(screen, 1, 1), U'\u28C1');

    screen.writeCell(1, 2, 'A');
    for (int y = 0; y < 8; ++y) {
        for (int x = 8; x < 16; ++x) {
            screen.setPixel(x, y, true);
        }
    }
    // No glyph of a letter fills its whole cell, so the drawing wins over the letter.
    EXPECT_EQ(shownCharacter(screen, 1, 2), U'\u28FF');
}

TEST(CellCharacterGraphics, ClearingForgetsTheCodeAndScrollingCarriesIt) {
    Screen screen;
    screen.enterGraphics();
    screen.writeCell(2, 1, 'A');
    screen.writeCell(3, 1, 15);
    // Rows 2 and 3 move up by one together with their codes, and row 3 takes over the blank row 4.
    screen.scrollUp(Screen::SCROLL_TOP, Screen::SCROLL_BOTTOM);
    EXPECT_EQ(shownCharacter(screen, 1, 1), U'A');
    EXPECT_EQ(shownCharacter(screen, 2, 1), U'\u263C');
    EXPECT_EQ(shownCharacter(screen, 3, 1), U' ');

    screen.clearRows(1, 1);
    EXPECT_EQ(shownCharacter(screen, 1, 1), U' ');
    // Had clearing kept the code, this cell would still have a letter to compare with; now the one
    // pixel is simply a drawing.
    screen.setPixel(0, 0, true);
    EXPECT_EQ(shownCharacter(screen, 1, 1), U'\u2801');
}

TEST(CellCharacterGraphics, OnlyTheRememberedCodeCountsAsText) {
    // With dark glyphs the loop below would light no pixel, the cell would be blank and the
    // braille check would fail for want of a font.
    if (isDark(glyphOf('A')) || isDark(glyphOf(219))) {
        GTEST_SKIP() << "the font asset has no drawn glyphs yet";
    }
    Screen screen;
    screen.enterGraphics();
    // The pixels of an A drawn on a blank cell are a drawing, not the letter.
    const Glyph& a = glyphOf('A');
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The highest bit of a row is its leftmost pixel, so x = 0 reads bit 7 and x = 7 reads
            // bit 0.
            screen.setPixel(x, y, ((a[static_cast<std::size_t>(y)] >> (7 - x)) & 1U) != 0);
        }
    }
    // Only the braille range is checked, so the test does not depend on the exact shape of the A.
    // It starts at U+2801 because at least one dot must be set.
    EXPECT_GE(shownCharacter(screen, 1, 1), U'\u2801');
    EXPECT_LE(shownCharacter(screen, 1, 1), U'\u28FF');

    // A printed full block whose pixels were all erased is dark, so blank.
    screen.writeCell(1, 2, 219);
    for (int y = 0; y < 8; ++y) {
        for (int x = 8; x < 16; ++x) {
            screen.setPixel(x, y, false);
        }
    }
    EXPECT_EQ(shownCharacter(screen, 1, 2), U' ');
}

}  // namespace
}  // namespace monozero
