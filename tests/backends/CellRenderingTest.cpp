/*
 * Checks how the terminal's way of drawing cells is chosen, and how braille patterns and code page
 * symbols turn into block elements or ASCII. Tables of cases pin the choices, with each pattern
 * drawn as dots so that its shape can be seen in the source. A sweep over the whole braille range
 * then checks that whatever pattern comes, the results stay within the characters that can be
 * shown.
 */
#include "console/backends/terminal/cells/CellRendering.h"

#include <gtest/gtest.h>

#include <string_view>

namespace monozero {
namespace {

// A braille pattern from its dots drawn as four rows of two, top row first: "#." is a dot on
// the left only.
char32_t braille(std::string_view r0, std::string_view r1, std::string_view r2,
                 std::string_view r3) {
    // Unicode numbers the dots down the left column and then the right for three rows, and gives
    // the fourth row the two highest bits, hence the jump to 0x40 and 0x80. The rising stroke
    // below is 0x08 + 0x10 + 0x04 + 0x40 = 0x5C, so U+285C.
    constexpr unsigned LEFT[4] = {0x01, 0x02, 0x04, 0x40};
    constexpr unsigned RIGHT[4] = {0x08, 0x10, 0x20, 0x80};
    const std::string_view rows[4] = {r0, r1, r2, r3};
    unsigned bits = 0;
    for (int row = 0; row < 4; ++row) {
        // Both characters of a row are read without a length check, so each row needs at least
        // two; a character other than '#' counts as no dot.
        bits |= rows[row][0] == '#' ? LEFT[row] : 0U;
        bits |= rows[row][1] == '#' ? RIGHT[row] : 0U;
    }
    return U'\u2800' + bits;
}

TEST(CellRendering, TheTerminalAndTheLocaleChooseUnlessTheUserDoes) {
    constexpr auto BRAILLE = CellRendering::Braille;
    constexpr auto BLOCKS = CellRendering::Blocks;
    constexpr auto ASCII = CellRendering::Ascii;
    constexpr auto TEXT = CellRendering::Text;
    struct Case {
        const char* forced;
        const char* term;
        bool utf8;
        CellRendering chosen;
    };
    // The rows fix an order of precedence: without UTF-8 the answer is ASCII whatever else is set,
    // then a known name wins, and only then does TERM decide. A TERM that begins with "linux"
    // gives blocks, and an unset one is treated like xterm.
    const Case cases[] = {
        {nullptr, "xterm-256color", true, BRAILLE},
        {nullptr, nullptr, true, BRAILLE},
        {nullptr, "linux", true, BLOCKS},
        {nullptr, "linux-16color", true, BLOCKS},
        {nullptr, "xterm-256color", false, ASCII},
        {nullptr, "linux", false, ASCII},
        {"ascii", "xterm-256color", true, ASCII},
        {"blocks", "xterm-256color", true, BLOCKS},
        {"braille", "linux", true, BRAILLE},
        {"braille", "xterm", false, ASCII},  // without UTF-8 nothing else can be sent
        {"text", "xterm-256color", true, TEXT},
        {"text", "linux", true, TEXT},
        {"text", "xterm", false, ASCII},
        {"BRAILLE", "linux", true, BLOCKS},  // not one of the names: not heeded
        {"", "linux", true, BLOCKS},
    };
    for (const auto& [forced, term, utf8, chosen] : cases) {
        // Null is replaced in the message because streaming a null C string is undefined.
        EXPECT_EQ(chooseCellRendering(forced, term, utf8), chosen)
            << (forced ? forced : "(unset)") << " " << (term ? term : "(unset)") << " " << utf8;
    }
}

TEST(CellRendering, DrawnCellsBecomeBlocksAndLineLikeAsciiByWhereTheirDotsLie) {
    struct Case {
        const char* what;
        char32_t pattern;
        char32_t block;
        char32_t ascii;
    };
    // A half block stands for dots that lie in one half only. Where they spread over both, the
    // shade follows their number: the two dots of the falling stroke give the light shade, four or
    // five give the medium one. Seven of eight already count as a full cell.
    const Case cases[] = {
        {"no dot", braille("..", "..", "..", ".."), U' ', U' '},
        {"every dot", braille("##", "##", "##", "##"), U'\u2588', U'#'},
        {"a line along the top", braille("##", "..", "..", ".."), U'\u2580', U'-'},
        {"a line along the bottom", braille("..", "..", "..", "##"), U'\u2584', U'_'},
        {"a line down the left", braille("#.", "#.", "#.", "#."), U'\u258C', U'|'},
        {"a line down the right", braille(".#", ".#", ".#", ".#"), U'\u2590', U'|'},
        {"a rising stroke", braille(".#", ".#", "#.", "#."), U'\u2592', U'/'},
        {"a falling stroke", braille("#.", "..", "..", ".#"), U'\u2591', U'\\'},
        {"a lone dot at the top", braille(".#", "..", "..", ".."), U'\u2580', U'\''},
        {"a lone dot at the bottom", braille("..", "..", "#.", ".."), U'\u2584', U'.'},
        {"most of the cell", braille("##", "#.", "##", "##"), U'\u2588', U'#'},
        {"a line across meets a line down", braille("##", ".#", ".#", ".#"), U'\u2592', U'+'},
        {"two lines across", braille("##", "..", "##", ".."), U'\u2592', U'='},
        {"a short line down", braille("..", ".#", ".#", ".."), U'\u2590', U'|'},
    };
    for (const auto& [what, pattern, block, ascii] : cases) {
        EXPECT_EQ(blockOfBraille(pattern), block) << what;
        EXPECT_EQ(asciiOfBraille(pattern), ascii) << what;
    }
    // Anything that is not braille passes through both.
    EXPECT_EQ(blockOfBraille(U'A'), U'A');
    EXPECT_EQ(asciiOfBraille(U'\u263C'), U'\u263C');
}

TEST(CellRendering, EveryPatternHasABlockOfTheCodePageAndAPrintableAsciiCharacter) {
    // The dark shade U+2593 is allowed here although no case above expects it.
    const std::u32string_view blocks = U" \u2580\u2584\u2588\u258C\u2590\u2591\u2592\u2593";
    // The bounds are inclusive, so all 256 patterns are tried, the empty one among them.
    for (char32_t pattern = U'\u2800'; pattern <= U'\u28FF'; ++pattern) {
        EXPECT_NE(blocks.find(blockOfBraille(pattern)), std::u32string_view::npos)
            << std::hex << static_cast<unsigned>(pattern);
        const char32_t ascii = asciiOfBraille(pattern);
        // From the space up to '~'; 0x7F is a control character and would not print.
        EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F) << std::hex << static_cast<unsigned>(pattern);
    }
}

TEST(CellRendering, CodePageSymbolsHaveCloseAsciiStandIns) {
    struct Case {
        char32_t character;
        char32_t standIn;
    };
    const Case cases[] = {
        {U'\u263C', U'*'},  // the bet marker, the small sun
        {U'\u2192', U'>'}, {U'\u2191', U'^'}, {U'\u00C7', U'C'}, {U'\u00FC', U'u'},
        {U'\u00D1', U'N'}, {U'\u2500', U'-'}, {U'\u2502', U'|'}, {U'\u253C', U'+'},
        {U'\u2550', U'='}, {U'\u2588', U'#'}, {U'\u03C0', U'p'}, {U'\u00B1', U'+'},
        {U'\u00A0', U' '}, {U'\u2302', U'^'}, {U'x', U'x'},      {U'\u4E00', U'?'},
    };
    for (const auto& [character, standIn] : cases) {
        EXPECT_EQ(asciiStandIn(character), standIn) << std::hex << static_cast<unsigned>(character);
    }
}

}  // namespace
}  // namespace monozero
