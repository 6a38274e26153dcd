#include "console/platform/CellCharacter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "console/screen/Font.h"

namespace monozero {
namespace {

constexpr char32_t BLANK = U' ';

// Code page 437 as the PC draws it: the symbols of codes 1 to 31 and 127 instead of control
// characters, and the no-break space at 255. Code 0 has no character of its own.
constexpr std::array<char32_t, 256> CODE_PAGE_437 = [] {
    std::array<char32_t, 256> table{};
    for (std::size_t code = 0x20; code < 0x7F; ++code) {
        table[code] = static_cast<char32_t>(code);
    }
    constexpr std::array<char32_t, 32> LOW = {
        U'\0',     U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
        U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
        U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
        U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    };
    constexpr std::array<char32_t, 128> HIGH = {
        // 0x80
        U'\u00C7',
        U'\u00FC',
        U'\u00E9',
        U'\u00E2',
        U'\u00E4',
        U'\u00E0',
        U'\u00E5',
        U'\u00E7',
        U'\u00EA',
        U'\u00EB',
        U'\u00E8',
        U'\u00EF',
        U'\u00EE',
        U'\u00EC',
        U'\u00C4',
        U'\u00C5',
        // 0x90
        U'\u00C9',
        U'\u00E6',
        U'\u00C6',
        U'\u00F4',
        U'\u00F6',
        U'\u00F2',
        U'\u00FB',
        U'\u00F9',
        U'\u00FF',
        U'\u00D6',
        U'\u00DC',
        U'\u00A2',
        U'\u00A3',
        U'\u00A5',
        U'\u20A7',
        U'\u0192',
        // 0xA0
        U'\u00E1',
        U'\u00ED',
        U'\u00F3',
        U'\u00FA',
        U'\u00F1',
        U'\u00D1',
        U'\u00AA',
        U'\u00BA',
        U'\u00BF',
        U'\u2310',
        U'\u00AC',
        U'\u00BD',
        U'\u00BC',
        U'\u00A1',
        U'\u00AB',
        U'\u00BB',
        // 0xB0
        U'\u2591',
        U'\u2592',
        U'\u2593',
        U'\u2502',
        U'\u2524',
        U'\u2561',
        U'\u2562',
        U'\u2556',
        U'\u2555',
        U'\u2563',
        U'\u2551',
        U'\u2557',
        U'\u255D',
        U'\u255C',
        U'\u255B',
        U'\u2510',
        // 0xC0
        U'\u2514',
        U'\u2534',
        U'\u252C',
        U'\u251C',
        U'\u2500',
        U'\u253C',
        U'\u255E',
        U'\u255F',
        U'\u255A',
        U'\u2554',
        U'\u2569',
        U'\u2566',
        U'\u2560',
        U'\u2550',
        U'\u256C',
        U'\u2567',
        // 0xD0
        U'\u2568',
        U'\u2564',
        U'\u2565',
        U'\u2559',
        U'\u2558',
        U'\u2552',
        U'\u2553',
        U'\u256B',
        U'\u256A',
        U'\u2518',
        U'\u250C',
        U'\u2588',
        U'\u2584',
        U'\u258C',
        U'\u2590',
        U'\u2580',
        // 0xE0
        U'\u03B1',
        U'\u00DF',
        U'\u0393',
        U'\u03C0',
        U'\u03A3',
        U'\u03C3',
        U'\u00B5',
        U'\u03C4',
        U'\u03A6',
        U'\u0398',
        U'\u03A9',
        U'\u03B4',
        U'\u221E',
        U'\u03C6',
        U'\u03B5',
        U'\u2229',
        // 0xF0
        U'\u2261',
        U'\u00B1',
        U'\u2265',
        U'\u2264',
        U'\u2320',
        U'\u2321',
        U'\u00F7',
        U'\u2248',
        U'\u00B0',
        U'\u2219',
        U'\u00B7',
        U'\u221A',
        U'\u207F',
        U'\u00B2',
        U'\u25A0',
        U'\u00A0',
    };
    std::copy(LOW.begin(), LOW.end(), table.begin());
    table[0x7F] = U'\u2302';
    std::copy(HIGH.begin(), HIGH.end(), table.begin() + 0x80);
    return table;
}();

// Characters that keyboards and fonts commonly produce for a code page symbol that Unicode also
// has under another name: the Greek beta for the sharp s, mu for micro, the ohm sign for omega.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 3> LOOKALIKES = {{
    {U'\u03B2', 0xE1},
    {U'\u03BC', 0xE6},
    {U'\u2126', 0xEA},
}};

using ReverseEntry = std::pair<char32_t, std::uint8_t>;
// Codes 1 to 31, 127 and 128 to 255 are the ones whose character lies outside ASCII.
constexpr std::size_t NON_ASCII_CODES = 31 + 1 + 128;

// Every non-ASCII character of the code page with its code, sorted for a binary search.
constexpr auto REVERSE = [] {
    std::array<ReverseEntry, NON_ASCII_CODES + LOOKALIKES.size()> entries{};
    std::size_t next = 0;
    for (std::size_t code = 0; code < 256; ++code) {
        if (CODE_PAGE_437[code] >= 0x80) {
            entries[next++] = {CODE_PAGE_437[code], static_cast<std::uint8_t>(code)};
        }
    }
    for (const auto& lookalike : LOOKALIKES) {
        entries[next++] = lookalike;
    }
    if (next != entries.size()) {
        throw "the table and its count disagree";  // fails the constant evaluation
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}();
static_assert(std::adjacent_find(REVERSE.begin(), REVERSE.end(),
                                 [](const ReverseEntry& a, const ReverseEntry& b) {
                                     return a.first == b.first;
                                 }) == REVERSE.end(),
              "each character stands for one code");

// The braille dot of each 4x2-pixel block: blocks run down the left half, then the right half.
constexpr std::array<std::array<std::uint8_t, 4>, 2> BRAILLE_DOT = {{
    {0x01, 0x02, 0x04, 0x40},
    {0x08, 0x10, 0x20, 0x80},
}};

char32_t braillePattern(const std::array<std::uint8_t, 8>& pixelRows) {
    unsigned dots = 0;
    for (std::size_t blockRow = 0; blockRow < 4; ++blockRow) {
        const unsigned pair = pixelRows[2 * blockRow] | pixelRows[2 * blockRow + 1];
        if ((pair & 0xF0U) != 0) {
            dots |= BRAILLE_DOT[0][blockRow];
        }
        if ((pair & 0x0FU) != 0) {
            dots |= BRAILLE_DOT[1][blockRow];
        }
    }
    return static_cast<char32_t>(0x2800U + dots);
}

}  // namespace

char32_t unicodeOfCode(std::uint8_t code) {
    if (code == 0 || code == 0xFF) {
        return BLANK;
    }
    return CODE_PAGE_437[code];
}

std::optional<std::uint8_t> codeOfUnicode(char32_t character) {
    // Below 128 the code page is ASCII, control codes included.
    if (character < 0x80) {
        return static_cast<std::uint8_t>(character);
    }
    const auto found =
        std::lower_bound(REVERSE.begin(), REVERSE.end(), character,
                         [](const ReverseEntry& entry, char32_t key) { return entry.first < key; });
    if (found == REVERSE.end() || found->first != character) {
        return std::nullopt;
    }
    return found->second;
}

char32_t shownCharacter(const Screen& screen, int row, int column) {
    const std::uint8_t code = screen.cell(row, column).code;
    if (screen.mode() == Screen::Mode::Text) {
        return unicodeOfCode(code);
    }
    const auto pixels = screen.cellPixels(row, column);
    if (pixels == glyphOf(code)) {
        return unicodeOfCode(code);
    }
    if (std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t bits) { return bits == 0; })) {
        return BLANK;
    }
    return braillePattern(pixels);
}

}  // namespace monozero
