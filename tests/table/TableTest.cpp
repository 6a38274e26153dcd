/*
 * Checks the betting table as drawn, both as character cells and as lit pixels, against positions
 * written out by hand. A console over a scripted platform takes the drawing, and the tests read
 * its screen back. One hand-made list of labels serves two tests: one looks for each label on the
 * screen, the other compares the list with the table's own number cells. The rest cover the lines,
 * the wheel's spokes, the edges, and a redraw after a round has been played.
 */
#include "table/TableLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/backends/scripted/ScriptedPlatform.h"
#include "support/ScreenText.h"
#include "support/TablePixels.h"
#include "table/BetMarkers.h"
#include "table/ResultBox.h"
#include "table/WheelSpin.h"

namespace monozero {
namespace {

// Row and column are counted from 1 and give the first cell of the text, which may itself be a
// blank, as in " ODD".
struct LabelCase {
    int row;
    int column;
    std::string text;
};

// Every label of the table where it must stand, written out from the layout of the grid:
// column k of the grid holds 3k+1 (row 13), 3k+2 (row 10) and 3k+3 (row 7).
std::vector<LabelCase> expectedLabels() {
    // The columns step by 3 except the last, 74 instead of 73. Cells are 8 pixels wide, so the two
    // digits there fill x 584 to 599 and end just before the frame at x 600.
    const int labelColumns[12] = {40, 43, 46, 49, 52, 55, 58, 61, 64, 67, 70, 74};
    // The order matters: zero first, then each column's three numbers upwards, so the entry at
    // index n is number n for 0 to 36. The side bets must stay behind them.
    std::vector<LabelCase> labels{{10, 37, "O"}};
    for (int k = 0; k < 12; ++k) {
        labels.push_back({13, labelColumns[k], std::to_string(3 * k + 1)});
        labels.push_back({10, labelColumns[k], std::to_string(3 * k + 2)});
        labels.push_back({7, labelColumns[k], std::to_string(3 * k + 3)});
    }
    labels.push_back({16, 46, "EVEN"});
    // The label starts with a blank in column 64, so the letters stand in 65 to 67.
    labels.push_back({16, 64, " ODD"});
    labels.push_back({4, 40, "1st THIRD"});
    labels.push_back({4, 53, "2nd THIRD"});
    labels.push_back({4, 65, "3rd THIRD"});
    return labels;
}

class TableTest : public ::testing::Test {
  protected:
    // Refers to the live screen, which later drawing changes. A test that needs an earlier state
    // has to copy it into a Screen of its own.
    const Screen& screen() const { return console.screen(); }

    // Declared before the console, which is built on it and must not outlive it.
    ScriptedPlatform platform;
    Console console{platform};
    GameState game;
};

TEST_F(TableTest, EveryLabelStandsInItsCellOnTheBitmap) {
    drawTable(console);
    for (const LabelCase& label : expectedLabels()) {
        SCOPED_TRACE(label.text);
        const int length = static_cast<int>(label.text.size());
        EXPECT_EQ(test::cellsText(screen(), label.row, label.column, length), label.text);
        // Nothing is printed beside a label.
        EXPECT_EQ(screen().cell(label.row, label.column + length).code, ' ');
        for (int offset = 0; offset < length; ++offset) {
            // A cell can hold the right code while a line drawn across it spoils the glyph, so the
            // pixels are checked too.
            EXPECT_TRUE(test::cellShowsItsGlyph(screen(), label.row, label.column + offset));
        }
    }
}

TEST_F(TableTest, NumberCellsAreTheCellsOfTheNumberLabels) {
    const std::vector<LabelCase> labels = expectedLabels();
    for (int number = 0; number <= HIGHEST_NUMBER; ++number) {
        // Number 17, for example, is k = 5 with 3k+2, which gives row 10, column 55.
        const LabelCase& label = labels[static_cast<std::size_t>(number)];
        EXPECT_EQ(NUMBER_CELLS[static_cast<std::size_t>(number)],
                  (TextCell{label.row, label.column}))
            << number;
    }
}

TEST_F(TableTest, PrintingTheLabelsErasesNoFigure) {
    // The figures are drawn here without drawTable, so the test enters graphics mode itself.
    console.enterGraphicsMode();
    drawTableFigures(console);
    const Screen figures = screen();
    const std::vector<Point> figurePixels = test::litPixels(figures);
    // Without a floor on the count, an empty list would let the loop below pass having checked
    // nothing.
    ASSERT_GT(figurePixels.size(), 2000U);

    printTableLabels(console);
    for (const Point& p : figurePixels) {
        ASSERT_TRUE(screen().pixel(p.x, p.y)) << p.x << "," << p.y;
    }
    // drawTable is exactly these two halves.
    ScriptedPlatform otherPlatform;
    Console other{otherPlatform};
    drawTable(other);
    EXPECT_EQ(other.screen().bitmap(), screen().bitmap());
}

TEST_F(TableTest, TableStaysWithinItsRowsAndRightEdge) {
    drawTable(console);
    for (const Point& p : test::litPixels(screen())) {
        // There is no lower limit for x, since the outline runs to the left edge of the screen, at
        // x 0.
        ASSERT_TRUE(p.y >= 13 && p.y <= 136 && p.x <= 600) << p.x << "," << p.y;
    }
    // Matches a line end after text in row 4, where the labels of the thirds stand.
    EXPECT_EQ(screen().cursorRow(), 5);
    EXPECT_EQ(screen().cursorColumn(), 1);
}

TEST_F(TableTest, FiguresLightTheirPixelsAndNoneBetween) {
    drawTable(console);
    // The wheel is centred on 150, 75 and its circles are flattened to about 0.42 of their width:
    // the outer rim reaches 100 pixels sideways but 42 up and down, the inner one 90 and 38.
    const Point lit[] = {
        // The outline: the arc through the left edge of the screen meets the top edge.
        {0, 75},
        {131, 13},
        {130, 13},
        {600, 13},
        {118, 136},
        {120, 136},
        {600, 136},
        {600, 75},
        // Rims and hub at their extremes.
        {50, 75},
        {250, 75},
        {150, 33},
        {150, 117},
        {60, 75},
        {240, 75},
        {150, 37},
        {150, 113},
        {145, 75},
        {155, 75},
        {150, 73},
        {150, 77},
        // Grid lines and the frame, the middle band's edges, the zero pocket.
        {300, 40},
        {325, 40},
        {575, 110},
        {310, 37},
        {310, 112},
        {280, 62},
        {280, 87},
        {275, 70},
        // Side-bet boxes by their corners.
        {350, 117},
        {400, 130},
        {500, 117},
        {550, 130},
        {305, 20},
        {395, 33},
        {405, 20},
        {495, 33},
        {505, 20},
        {595, 33}};
    // Several points lie right beside a lit one, so a figure one pixel too large fails: 275, 61 is
    // one row above the pocket's top edge at y 62.
    const Point dark[] = {
        {119, 136},                                     // between the arc's end and the bottom edge
        {275, 61},  {275, 88},  {280, 37}, {280, 112},  // the pocket is in the middle band only
        {375, 118}, {525, 118}, {350, 21}, {450, 32},  {550, 21},  // the boxes are not filled
        {396, 26},  {500, 26}};                                    // gaps between the thirds
    for (const Point& p : lit) {
        EXPECT_TRUE(screen().pixel(p.x, p.y)) << p.x << "," << p.y;
    }
    for (const Point& p : dark) {
        EXPECT_FALSE(screen().pixel(p.x, p.y)) << p.x << "," << p.y;
    }
}

TEST_F(TableTest, ThirteenSpokesMeetTheOuterRimAtTheirPixels) {
    struct SpokeEnd {
        double angle;
        Point rim;
    };
    // Angles are in radians and turn upwards from the right. For 1.5, x is 150 + 100 * 0.071 = 157
    // and y is 75 - 42 * 0.997 = 33.
    const SpokeEnd spokes[] = {
        {0.1, {249, 71}},  {0.5, {238, 55}},  {1.0, {204, 40}}, {1.5, {157, 33}}, {2.0, {108, 37}},
        {2.5, {70, 50}},   {3.0, {51, 69}},   {3.5, {56, 90}},  {4.0, {85, 107}}, {4.5, {129, 116}},
        {5.0, {178, 115}}, {5.5, {221, 104}}, {6.0, {246, 87}}};
    drawTable(console);
    for (const SpokeEnd& spoke : spokes) {
        SCOPED_TRACE(spoke.angle);
        EXPECT_TRUE(screen().pixel(spoke.rim.x, spoke.rim.y));
        EXPECT_TRUE(
            test::spokeCoverage(screen(), WHEEL_CENTRE, OUTER_RIM_RADIUS, spoke.angle).whole());
    }
    // The wide gap between 6.0 and 0.1 and the middle of every other gap hold no spoke.
    for (double gap : {6.19, 0.3, 0.75, 1.25, 1.75, 2.25, 2.75, 3.25, 3.75, 4.25, 4.75, 5.25}) {
        EXPECT_TRUE(test::spokeCoverage(screen(), WHEEL_CENTRE, OUTER_RIM_RADIUS, gap).none())
            << gap;
    }
}

TEST_F(TableTest, ZeroPocketHoldsTheLetterO) {
    drawTable(console);
    EXPECT_EQ(screen().cell(10, 37).code, 'O');
    EXPECT_TRUE(test::cellShowsItsGlyph(screen(), 10, 37));
    // The cell, x 288 to 295 and y 72 to 79, lies between the pocket's edges.
    for (int y = 72; y <= 79; ++y) {
        EXPECT_TRUE(screen().pixel(275, y));
        // Column 38 spans x 296 to 303, so a blank printed after the letter would wipe out this
        // edge.
        EXPECT_TRUE(screen().pixel(300, y));
    }
}

TEST_F(TableTest, HighestNumbersSitAgainstTheRightEdge) {
    drawTable(console);
    const LabelCase labels[] = {{13, 74, "34"}, {10, 74, "35"}, {7, 74, "36"}};
    for (const LabelCase& label : labels) {
        EXPECT_EQ(test::cellsText(screen(), label.row, 73, 3), " " + label.text);
        // Turns a row counted from 1 into its first pixel line: row 13 starts at y 96 and ends at
        // 103.
        const int top = (label.row - 1) * Screen::CELL_PIXELS;
        for (int y = top; y < top + Screen::CELL_PIXELS; ++y) {
            EXPECT_TRUE(screen().pixel(600, y)) << label.text << " y " << y;
        }
    }
}

TEST_F(TableTest, ALaterRoundDrawsTheSameTableOnTheClearedScreen) {
    drawTable(console);
    // A copy, because the same console is drawn on again below.
    const Screen firstRound = screen();

    // One bet of each kind, so that markers replace cells among the numbers, the parity labels and
    // the thirds before the screen is cleared.
    game.player(1).numberBet = 17.0F;
    game.player(1).parityChoice = "O";
    game.player(1).thirdChoice = "S";
    markBets(console, 1, game.player(1));
    spinWheel(console);
    game.winningNumber = 17.0F;
    showWinningNumber(console, game);
    console.clearScreen();
    drawTable(console);

    EXPECT_EQ(screen().bitmap(), firstRound.bitmap());
    for (int row = 1; row <= Screen::ROWS; ++row) {
        // Equal bitmaps do not prove equal character codes, so the text of each row is compared as
        // well.
        EXPECT_EQ(test::rowText(screen(), row), test::rowText(firstRound, row)) << row;
    }
}

}  // namespace
}  // namespace monozero
