#include "table/BetMarkers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/backends/scripted/ScriptedPlatform.h"
#include "support/NarratedText.h"
#include "support/TablePixels.h"
#include "table/TableLayout.h"

namespace monozero {
namespace {

constexpr std::uint8_t MARKER = 15;
constexpr float NO_NUMBER = -1.0F;  // a bet that marks no number

// Equality over the three fields lets whole lists be compared, so a missing, extra or misplaced
// cell fails the test.
struct ChangedCell {
    int row;
    int column;
    std::uint8_t code;
    bool operator==(const ChangedCell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ChangedCell& cell) {
    // The code is widened to int so that a failure shows a number; as a std::uint8_t it would be
    // printed as a raw character.
    return out << "(" << cell.row << "," << cell.column << ")=" << int{cell.code};
}

// The cells whose code or pixels differ between the two screens, with the code they hold now.
std::vector<ChangedCell> changedCells(const Screen& before, const Screen& after) {
    // Both codes and pixels are compared, so a change that reaches only the text or only the
    // bitmap is seen as well. The scan runs row by row from the left, and expected lists must have
    // that order.
    std::vector<ChangedCell> cells;
    for (int row = 1; row <= Screen::ROWS; ++row) {
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            if (before.cell(row, column) != after.cell(row, column) ||
                before.cellPixels(row, column) != after.cellPixels(row, column)) {
                cells.push_back({row, column, after.cell(row, column).code});
            }
        }
    }
    return cells;
}

// Blanks around a glyph in a row: `blanksBefore` blanks from `column`, the glyph, then
// `blanksAfter` blanks.
std::vector<ChangedCell> blanksAround(int row, int column, int blanksBefore, int blanksAfter) {
    // Over "EVEN" at column 46, two blanks before and one after give blanks at 46 and 47, the
    // marker at 48 and a blank at 49, which wipes out the four letters.
    std::vector<ChangedCell> cells;
    for (int i = 0; i < blanksBefore; ++i) {
        cells.push_back({row, column + i, ' '});
    }
    cells.push_back({row, column + blanksBefore, MARKER});
    for (int i = 1; i <= blanksAfter; ++i) {
        cells.push_back({row, column + blanksBefore + i, ' '});
    }
    return cells;
}

// The marker over a label "1st THIRD" and the like: its fourth cell was a blank already.
std::vector<ChangedCell> thirdMarker(int column) {
    std::vector<ChangedCell> cells = blanksAround(4, column, 4, 4);
    // For column 40 the list runs from 40 to 48 with the marker at 44. Index 3 is column 43, the
    // gap between "1st" and "THIRD", which does not change and so must not be expected.
    cells.erase(cells.begin() + 3);
    return cells;
}

// How the account describes a marker of player 3, whose markers the cases place.
std::string byPlayer3(std::string_view bet) {
    return "Player 3 bets on " + std::string(bet);
}

struct MarkerCase {
    const char* name;
    float numberBet;
    std::string parityChoice;
    std::string thirdChoice;
    std::vector<ChangedCell> expected;  // in row-major order
    std::string described;              // the account's entry for player 3's marker, if any
};

// GoogleTest finds this by argument lookup and shows the case's name in its messages.
void PrintTo(const MarkerCase& marker, std::ostream* out) {
    *out << marker.name;
}

class BetMarkersTest : public ::testing::TestWithParam<MarkerCase> {
  protected:
    // The table is drawn before each case, so the marks are the only difference a case can show.
    void SetUp() override { drawTable(console); }

    // The console is built on the platform, so the platform is declared first and is destroyed
    // last.
    ScriptedPlatform platform;
    Console console{platform};
    GameState game;
};

TEST_P(BetMarkersTest, MarksExactlyTheCellsOfThePlacedBets) {
    const MarkerCase& c = GetParam();
    const Screen table = console.screen();
    Player player;
    player.numberBet = c.numberBet;
    player.parityChoice = c.parityChoice;
    player.thirdChoice = c.thirdChoice;

    const std::size_t toldBefore = platform.account().size();

    markBets(console, 3, player);

    const std::vector<ChangedCell> changed = changedCells(table, console.screen());
    EXPECT_EQ(changed, c.expected);
    for (const ChangedCell& cell : changed) {
        EXPECT_TRUE(test::cellShowsItsGlyph(console.screen(), cell.row, cell.column)) << cell;
    }
    // The marker's own printed line is not told: its description stands for it.
    std::vector<ScriptedPlatform::Narrated> told(platform.account().begin() + toldBefore,
                                                 platform.account().end());
    std::vector<ScriptedPlatform::Narrated> expectedTold;
    if (!c.described.empty()) {
        expectedTold.push_back({AccountEntry::Kind::Description, c.described});
    }
    EXPECT_EQ(told, expectedTold);
}

// The number labels that a single marker replaces whole: 0 is the letter O, 10 and up two
// digits of which the second becomes a blank.
const MarkerCase CASES[] = {
    {"Zero", 0.0F, "", "", {{10, 37, MARKER}}, byPlayer3("0")},
    {"NegativeZeroEqualsZero", -0.0F, "", "", {{10, 37, MARKER}}, byPlayer3("0")},
    {"HighestSingleDigit", 9.0F, "", "", {{7, 46, MARKER}}, byPlayer3("9")},
    {"LowestTwoDigits", 10.0F, "", "", {{13, 49, MARKER}, {13, 50, ' '}}, byPlayer3("10")},
    {"ThirtySixBesideTheEdge", 36.0F, "", "", {{7, 74, MARKER}, {7, 75, ' '}}, byPlayer3("36")},
    {"AboveTheTable", 37.0F, "", "", {}, ""},
    {"Negative", -1.0F, "", "", {}, ""},
    {"Fraction", 5.5F, "", "", {}, ""},
    {"JustBelowAWholeNumber", 7.0F - 1.0F / 1024.0F, "", "", {}, ""},
    {"EvenCapital", NO_NUMBER, "E", "", blanksAround(16, 46, 2, 1), byPlayer3("EVEN")},
    {"EvenSmall", NO_NUMBER, "e", "", blanksAround(16, 46, 2, 1), byPlayer3("EVEN")},
    {"OddSmall", NO_NUMBER, "o", "", blanksAround(16, 65, 1, 1), byPlayer3("ODD")},
    {"OddCapital", NO_NUMBER, "O", "", blanksAround(16, 65, 1, 1), byPlayer3("ODD")},
    {"WordEven", NO_NUMBER, "Even", "", {}, ""},
    {"DigitZeroIsNotO", NO_NUMBER, "0", "", {}, ""},
    {"EmptyParity", NO_NUMBER, "", "", {}, ""},
    {"LetterWithBlank", NO_NUMBER, "E ", "", {}, ""},
    {"FirstThird", NO_NUMBER, "", "F", thirdMarker(40), byPlayer3("the 1st THIRD")},
    {"SecondThirdSmall", NO_NUMBER, "", "s", thirdMarker(53), byPlayer3("the 2nd THIRD")},
    {"ThirdThird", NO_NUMBER, "", "t", thirdMarker(65), byPlayer3("the 3rd THIRD")},
    {"DigitTwoIsNoThird", NO_NUMBER, "", "2", {}, ""},
    {"ParityLetterIsNoThird", NO_NUMBER, "", "E", {}, ""},
};
// The case names become parts of test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Bets, BetMarkersTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BetMarkers, AllThreeMarkersOfOnePlayerStandTogether) {
    ScriptedPlatform platform;
    Console console{platform};
    drawTable(console);
    Player player;
    player.numberBet = 0.0F;
    player.numberStake = 0.0F;  // a zero stake is still a bet on the table
    player.parityChoice = "o";
    player.thirdChoice = "T";
    markBets(console, 1, player);

    const Screen& screen = console.screen();
    EXPECT_EQ(screen.cell(10, 37).code, MARKER);
    EXPECT_EQ(screen.cell(16, 66).code, MARKER);
    EXPECT_EQ(screen.cell(4, 69).code, MARKER);
    EXPECT_EQ(screen.cellPixels(4, 69), glyphOf(MARKER));
    // The last marker's line end leaves the cursor under it.
    EXPECT_EQ(screen.cursorRow(), 5);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(BetMarkers, PlayersOnTheSameBetLeaveOneMarkerAndOnDifferentBetsOneEach) {
    ScriptedPlatform platform;
    Console console{platform};
    drawTable(console);
    Player first;
    first.numberBet = 23.0F;
    first.parityChoice = "E";
    Player second = first;
    markBets(console, 1, first);
    const Screen once = console.screen();
    markBets(console, 2, second);
    EXPECT_EQ(console.screen().bitmap(), once.bitmap());
    EXPECT_TRUE(changedCells(once, console.screen()).empty());

    Player third;
    third.numberBet = 24.0F;
    markBets(console, 3, third);
    EXPECT_EQ(changedCells(once, console.screen()),
              (std::vector<ChangedCell>{{7, 61, MARKER}, {7, 62, ' '}}));
    EXPECT_EQ(console.screen().cell(10, 61).code, MARKER);  // 23 keeps its marker
}

}  // namespace
}  // namespace monozero
