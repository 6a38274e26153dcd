#include "console/backends/terminal/cells/CellRendering.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/platform/CellCharacter.h"

namespace monozero {

namespace {

constexpr char32_t BRAILLE_BLANK = 0x2800;

// The dot at column `column` (0 left, 1 right) and row `row` (0 to 3, from the top) of a
// braille pattern, as its bit in the pattern's offset from U+2800.
constexpr std::array<std::array<unsigned, 4>, 2> DOT_BITS = {{
    {0x01, 0x02, 0x04, 0x40},  // left column
    {0x08, 0x10, 0x20, 0x80},  // right column
}};

// Where the dots of a pattern lie.
struct DotLayout {
    int count = 0;
    int lowestRow = 4;  // the row nearest the top that has a dot
    int highestRow = -1;
    bool columns[2] = {false, false};
    int rowSum[2] = {0, 0};  // per column, the sum of the rows of its dots
    int countIn[2] = {0, 0};
    int fullRows = 0;  // rows with both dots
    bool topHalf = false;
    bool bottomHalf = false;
};

DotLayout layoutOf(char32_t braille) {
    const unsigned bits = static_cast<unsigned>(braille - BRAILLE_BLANK);
    DotLayout dots;
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 4; ++row) {
            if ((bits &
                 DOT_BITS[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]) == 0) {
                continue;
            }
            ++dots.count;
            dots.lowestRow = std::min(dots.lowestRow, row);
            dots.highestRow = std::max(dots.highestRow, row);
            dots.columns[column] = true;
            dots.rowSum[column] += row;
            ++dots.countIn[column];
            (row < 2 ? dots.topHalf : dots.bottomHalf) = true;
        }
    }
    for (std::size_t row = 0; row < 4; ++row) {
        if ((bits & DOT_BITS[0][row]) != 0 && (bits & DOT_BITS[1][row]) != 0) {
            ++dots.fullRows;
        }
    }
    return dots;
}

// What stands for each code of the code page in ASCII; codes 32 to 126 are themselves.
constexpr std::string_view LOW_STAND_INS = " oov+%^.#o#mfdd*><|!PS-|^v><L-^v";
constexpr std::string_view HIGH_STAND_INS =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--//!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen"
    "=+><||/~o..vn2# ";
constexpr char DELETE_STAND_IN = '^';  // code 127, the small house

bool isBraille(char32_t c) {
    return c >= BRAILLE_BLANK && c <= BRAILLE_BLANK + 0xFF;
}

}  // namespace

std::optional<AskedRendering> askedRendering(const char* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    struct Name {
        std::string_view name;
        AskedRendering rendering;
    };
    static constexpr std::array<Name, 6> NAMES = {{
        {"braille", AskedRendering::Braille},
        {"blocks", AskedRendering::Blocks},
        {"ascii", AskedRendering::Ascii},
        {"text", AskedRendering::Text},
        {"sixel", AskedRendering::Sixel},
        {"kitty", AskedRendering::Kitty},
    }};
    const std::string_view asked = value;
    for (const Name& known : NAMES) {
        if (known.name == asked) {
            return known.rendering;
        }
    }
    return std::nullopt;
}

CellRendering chooseCellRendering(const char* forced, const char* term, bool utf8Locale) {
    if (!utf8Locale) {
        return CellRendering::Ascii;
    }
    if (const auto asked = askedRendering(forced)) {
        switch (*asked) {
            case AskedRendering::Braille:
                return CellRendering::Braille;
            case AskedRendering::Blocks:
                return CellRendering::Blocks;
            case AskedRendering::Ascii:
                return CellRendering::Ascii;
            case AskedRendering::Text:
                return CellRendering::Text;
            case AskedRendering::Sixel:
            case AskedRendering::Kitty:
                break;  // the cells beside the picture follow the terminal
        }
    }
    if (term != nullptr && std::string_view(term).starts_with("linux")) {
        return CellRendering::Blocks;
    }
    return CellRendering::Braille;
}

char32_t blockOfBraille(char32_t braille) {
    if (!isBraille(braille)) {
        return braille;
    }
    const DotLayout dots = layoutOf(braille);
    if (dots.count == 0) {
        return U' ';
    }
    if (dots.count >= 7) {
        return U'\u2588';  // full block
    }
    if (!dots.bottomHalf) {
        return U'\u2580';  // upper half
    }
    if (!dots.topHalf) {
        return U'\u2584';  // lower half
    }
    if (!dots.columns[1]) {
        return U'\u258C';  // left half
    }
    if (!dots.columns[0]) {
        return U'\u2590';  // right half
    }
    if (dots.count <= 3) {
        return U'\u2591';  // light shade
    }
    return dots.count <= 5 ? U'\u2592' : U'\u2593';
}

char32_t withoutFigure(char32_t character) {
    return isBraille(character) ? U' ' : character;
}

char32_t asciiOfBraille(char32_t braille) {
    if (!isBraille(braille)) {
        return braille;
    }
    const DotLayout dots = layoutOf(braille);
    if (dots.count == 0) {
        return U' ';
    }
    if (dots.count >= 7) {
        return U'#';
    }
    const bool vertical = dots.countIn[0] >= 3 || dots.countIn[1] >= 3;
    if (vertical && dots.fullRows > 0) {
        return U'+';  // a line across meets a line down
    }
    if (vertical || (dots.count >= 2 && (!dots.columns[0] || !dots.columns[1]))) {
        return U'|';
    }
    if (dots.count == 1) {
        return dots.topHalf ? U'\'' : U'.';
    }
    if (dots.count == 2 * dots.fullRows) {
        // Only lines across: one, on the bottom row or above it, or two.
        if (dots.fullRows >= 2) {
            return U'=';
        }
        return dots.highestRow == 3 ? U'_' : U'-';
    }
    // A stroke across the cell: which way it leans is where each column's dots lie on average.
    const int leftRows = dots.rowSum[0] * dots.countIn[1];
    const int rightRows = dots.rowSum[1] * dots.countIn[0];
    if (rightRows < leftRows) {
        return U'/';
    }
    if (rightRows > leftRows) {
        return U'\\';
    }
    return U'#';
}

char32_t asciiStandIn(char32_t character) {
    if (character >= 0x20 && character < 0x7F) {
        return character;
    }
    const auto code = codeOfUnicode(character);
    if (!code) {
        return U'?';
    }
    if (*code < LOW_STAND_INS.size()) {
        return static_cast<char32_t>(LOW_STAND_INS[*code]);
    }
    if (*code == 0x7F) {
        return static_cast<char32_t>(DELETE_STAND_IN);
    }
    if (*code >= 0x80) {
        return static_cast<char32_t>(HIGH_STAND_INS[*code - 0x80U]);
    }
    return U'?';
}

}  // namespace monozero
