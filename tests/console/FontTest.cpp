/*
 * Checks the font by the bits of its glyphs: which codes are blank, that no two visible glyphs are
 * equal, and which parts of the 8 by 8 cell letters, lines, shades and blocks fill. A glyph is
 * eight row bytes, top row first, with bit 7 as the leftmost pixel. Box-drawing glyphs are
 * compared at their edges with the font's own straight lines, which fixes how they join rather
 * than their exact shapes. The last test writes a glyph to a screen and reads its cell back.
 */
#include "console/screen/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <vector>

#include "console/screen/Screen.h"

namespace monozero {
namespace {

int litCount(const Glyph& glyph) {
    int count = 0;
    for (std::uint8_t row : glyph) {
        count += std::popcount(row);
    }
    return count;
}

bool isBlank(std::uint8_t code) {
    return litCount(glyphOf(code)) == 0;
}

TEST(Font, OnlyNullSpaceAndNoBreakSpaceAreBlank) {
    for (int code = 0; code < 256; ++code) {
        const bool expectBlank = code == 0 || code == ' ' || code == 255;
        EXPECT_EQ(isBlank(static_cast<std::uint8_t>(code)), expectBlank) << "code " << code;
    }
}

TEST(Font, NoTwoCodesShareAGlyphExceptTheBlanks) {
    // A glyph pasted twice in the asset would show one character as another.
    std::map<Glyph, int> firstCode;
    for (int code = 0; code < 256; ++code) {
        const Glyph& glyph = glyphOf(static_cast<std::uint8_t>(code));
        if (litCount(glyph) == 0) {
            continue;
        }
        // emplace keeps an existing entry, so on a duplicate it->second is still the first code
        // that used the glyph and the message names both. Blanks are skipped above because three
        // codes share that glyph.
        const auto [it, inserted] = firstCode.emplace(glyph, code);
        EXPECT_TRUE(inserted) << "code " << code << " looks like code " << it->second;
    }
}

TEST(Font, LettersAndDigitsKeepToTheirBoxesSoNeighboursStaySeparate) {
    // Capitals and digits stand on row 6 and leave the last column free; only the letters
    // with descenders reach row 7.
    const std::vector<std::uint8_t> descenders = {'g', 'j', 'p', 'q', 'y'};
    auto check = [&](char first, char last) {
        for (char c = first; c <= last; ++c) {
            const Glyph& glyph = glyphOf(static_cast<std::uint8_t>(c));
            const bool descends = std::find(descenders.begin(), descenders.end(),
                                            static_cast<std::uint8_t>(c)) != descenders.end();
            // Checked in both directions: a descender must light row 7, and any other letter or
            // digit must leave it dark.
            EXPECT_EQ(glyph[7] != 0, descends) << c;
            for (std::uint8_t row : glyph) {
                EXPECT_EQ(row & 1U, 0U) << c << " touches the next cell";
            }
        }
    };
    check('0', '9');
    check('A', 'Z');
    check('a', 'z');
}

// The lines of the box-drawing characters must meet those of their neighbours, so every arm
// crosses the cell's edge exactly where the plain single or double line does.
enum class Line { None, Single, Double };

struct BoxGlyph {
    std::uint8_t code;
    Line up, down, left, right;
};

constexpr Line N = Line::None;
constexpr Line S = Line::Single;
constexpr Line D = Line::Double;

// Arms are listed as up, down, left, right. Code 181, for example, has single arms up and down, a
// double arm to the left and nothing to the right, so its right edge must be dark.
constexpr BoxGlyph BOX_GLYPHS[] = {
    {179, S, S, N, N}, {180, S, S, S, N}, {181, S, S, D, N}, {182, D, D, S, N}, {183, N, D, S, N},
    {184, N, S, D, N}, {185, D, D, D, N}, {186, D, D, N, N}, {187, N, D, D, N}, {188, D, N, D, N},
    {189, D, N, S, N}, {190, S, N, D, N}, {191, N, S, S, N}, {192, S, N, N, S}, {193, S, N, S, S},
    {194, N, S, S, S}, {195, S, S, N, S}, {196, N, N, S, S}, {197, S, S, S, S}, {198, S, S, N, D},
    {199, D, D, N, S}, {200, D, N, N, D}, {201, N, D, N, D}, {202, D, N, D, D}, {203, N, D, D, D},
    {204, D, D, N, D}, {205, N, N, D, D}, {206, D, D, D, D}, {207, S, N, D, D}, {208, D, N, S, S},
    {209, N, S, D, D}, {210, N, D, S, S}, {211, D, N, N, S}, {212, S, N, N, D}, {213, N, S, N, D},
    {214, N, D, N, S}, {215, D, D, S, S}, {216, S, S, D, D}, {217, S, N, S, N}, {218, N, S, N, S},
};

std::uint8_t topEdge(const Glyph& glyph) {
    return glyph[0];
}
std::uint8_t bottomEdge(const Glyph& glyph) {
    return glyph[7];
}

// A vertical edge as eight bits, top row first.
std::uint8_t sideEdge(const Glyph& glyph, int bit) {
    std::uint8_t edge = 0;
    for (std::uint8_t row : glyph) {
        // The first row read ends up in bit 7 after eight shifts. If row 3 alone touches the edge,
        // the result is 0x10.
        edge = static_cast<std::uint8_t>((edge << 1) | ((row >> bit) & 1U));
    }
    return edge;
}
std::uint8_t leftEdge(const Glyph& glyph) {
    return sideEdge(glyph, 7);
}
std::uint8_t rightEdge(const Glyph& glyph) {
    return sideEdge(glyph, 0);
}

TEST(Font, StraightLinesRunTheWholeCell) {
    const Glyph& horizontal = glyphOf(196);
    const Glyph& vertical = glyphOf(179);
    int fullRows = 0;
    for (std::uint8_t row : horizontal) {
        fullRows += row == 0xFF ? 1 : 0;
    }
    EXPECT_EQ(fullRows, 1);
    EXPECT_EQ(horizontal[3] | horizontal[4], 0xFF);  // in the middle of the cell
    const std::uint8_t column = vertical[0];
    EXPECT_NE(column, 0);
    for (std::uint8_t row : vertical) {
        EXPECT_EQ(row, column);
    }
    EXPECT_EQ(column & 0x18U, column) << "the vertical line sits in the middle columns";
}

TEST(Font, BoxDrawingArmsMeetTheirNeighboursAtTheCellEdges) {
    const Glyph& single = glyphOf(179);
    const Glyph& doubleVertical = glyphOf(186);
    const Glyph& singleHorizontal = glyphOf(196);
    const Glyph& doubleHorizontal = glyphOf(205);
    // Gives the edge byte an arm must show, taken from the plain vertical lines. No arm gives 0,
    // so a stray pixel on that edge fails as well.
    auto vertical = [&](Line line) -> std::uint8_t {
        return line == S ? single[0] : line == D ? doubleVertical[0] : 0;
    };
    auto horizontal = [&](Line line) -> std::uint8_t {
        return line == S ? leftEdge(singleHorizontal) : line == D ? leftEdge(doubleHorizontal) : 0;
    };
    // If the single and double lines had equal edges, the checks below could not tell a wrong arm
    // from a right one.
    ASSERT_NE(vertical(S), vertical(D));
    ASSERT_NE(horizontal(S), horizontal(D));
    for (const BoxGlyph& box : BOX_GLYPHS) {
        SCOPED_TRACE(testing::Message() << "code " << int{box.code});
        const Glyph& glyph = glyphOf(box.code);
        EXPECT_EQ(topEdge(glyph), vertical(box.up));
        EXPECT_EQ(bottomEdge(glyph), vertical(box.down));
        EXPECT_EQ(leftEdge(glyph), horizontal(box.left));
        EXPECT_EQ(rightEdge(glyph), horizontal(box.right));
    }
}

TEST(Font, ShadesDarkenInStepsAndBlocksFillTheirPart) {
    // A quarter, a half and three quarters of the cell's 64 pixels.
    EXPECT_EQ(litCount(glyphOf(176)), 16);
    EXPECT_EQ(litCount(glyphOf(177)), 32);
    EXPECT_EQ(litCount(glyphOf(178)), 48);
    struct Block {
        std::uint8_t code;
        Glyph rows;
    };
    const Block blocks[] = {
        {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {220, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {221, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},
        {222, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},
        {223, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
    };
    for (const Block& block : blocks) {
        EXPECT_EQ(glyphOf(block.code), block.rows) << "code " << int{block.code};
    }
}

TEST(Font, AGlyphWrittenOnTheGraphicsScreenReplacesItsCell) {
    Screen screen;
    screen.enterGraphics();
    // Lights the whole cell at row 2, column 3 first: cells count from 1, so it spans x 16 to 23
    // and y 8 to 15. Writing the glyph must then darken the pixels it leaves empty as well as
    // light its own.
    for (int y = 8; y < 16; ++y) {
        for (int x = 16; x < 24; ++x) {
            screen.setPixel(x, y, true);
        }
    }
    constexpr std::uint8_t MARKER = 15;
    screen.writeCell(2, 3, MARKER);
    EXPECT_EQ(screen.cellPixels(2, 3), glyphOf(MARKER));
    EXPECT_EQ(screen.cell(2, 3).code, MARKER);
}

}  // namespace
}  // namespace monozero
