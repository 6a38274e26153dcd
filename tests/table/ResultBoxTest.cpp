/*
 * Checks the box that shows the winning number over the wheel's hub: its text, its pixels and the
 * cells around it. Each case draws the table, copies the screen, shows one number and then
 * compares the inside with the expected text and the outside with the copy. The width of the
 * middle row depends on the number, so its right end is worked out from the expected text.
 */
#include "table/ResultBox.h"

#include <gtest/gtest.h>

#include <string>

#include "console/backends/scripted/ScriptedPlatform.h"
#include "support/ScreenText.h"
#include "support/TablePixels.h"
#include "table/TableLayout.h"

namespace monozero {
namespace {

// The expected text carries its padding blanks, so its length is also the width of the middle row.
struct BoxCase {
    float winningNumber;
    std::string numberRow;  // row 10 from column 16
};

class ResultBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ResultBoxTest, ShowsTheNumberInADarkBoxOverTheHub) {
    ScriptedPlatform platform;
    Console console{platform};
    GameState game;
    drawTable(console);
    const Screen table = console.screen();
    game.winningNumber = GetParam().winningNumber;

    showWinningNumber(console, game);

    const Screen& screen = console.screen();
    const std::string& numberRow = GetParam().numberRow;
    // Seven characters from column 16 end at 22; "   36   " has eight and ends at 23.
    const int lastColumn = 15 + static_cast<int>(numberRow.size());
    EXPECT_EQ(test::cellsText(screen, 9, 16, 7), "       ");
    EXPECT_EQ(test::cellsText(screen, 10, 16, static_cast<int>(numberRow.size())), numberRow);
    EXPECT_EQ(test::cellsText(screen, 11, 16, 7), "       ");
    for (int row = 9; row <= 11; ++row) {
        // The rows above and below stay seven cells wide, even when a number of two digits widens
        // the middle one.
        for (int column = 16; column <= (row == 10 ? lastColumn : 22); ++column) {
            EXPECT_TRUE(test::cellShowsItsGlyph(screen, row, column)) << row << "," << column;
        }
    }
    // Beyond the box the table is untouched.
    const Screen::Cell beyond = table.cell(10, lastColumn + 1);
    // The code and the pixels are both compared, because wheel lines may cross a cell whose code
    // is a blank.
    EXPECT_EQ(screen.cell(10, lastColumn + 1), beyond);
    EXPECT_EQ(screen.cellPixels(10, lastColumn + 1), table.cellPixels(10, lastColumn + 1));
    EXPECT_EQ(screen.cellPixels(9, 23), table.cellPixels(9, 23));
    EXPECT_EQ(screen.cellPixels(10, 15), table.cellPixels(10, 15));
    EXPECT_EQ(screen.cursorRow(), 19);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

// Zero is shown as the digit, not as the table's letter O.
INSTANTIATE_TEST_SUITE_P(WinningNumbers, ResultBoxTest,
                         ::testing::Values(BoxCase{0.0F, "   0   "}, BoxCase{9.0F, "   9   "},
                                           BoxCase{36.0F, "   36   "}));

}  // namespace
}  // namespace monozero
