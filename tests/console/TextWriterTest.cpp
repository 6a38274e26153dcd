/*
 * Drives a TextWriter on a real Screen: each test places the cursor, writes, and compares cells,
 * pixels and cursor position. Column 81 stands for a pending wrap, where column 80 is filled and
 * the next glyph moves to a new row first. Ordinary line ends scroll rows 1 to 24 and leave row 25
 * alone, while the teletype calls use row 25 and scroll the whole screen. Screen, writer and bell
 * count are new for each test but carry over between the cases of a loop, so loops set the cursor
 * again and refill the rows they compare.
 */
#include "console/text/TextWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen/Font.h"
#include "support/ScreenText.h"

namespace monozero {
namespace {

struct Position {
    int row;
    int column;
    bool operator==(const Position&) const = default;
};

// Lets gtest show a readable position when a comparison fails. It has to be in the namespace of
// Position to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Position& p) {
    return out << "(" << p.row << ", " << p.column << ")";
}

class TextWriterTest : public ::testing::Test {
  protected:
    Position cursor() const { return {screen.cursorRow(), screen.cursorColumn()}; }
    // Writes cells directly, so the cursor stays put and nothing wraps or scrolls. A row of stars
    // makes a blank that was written differ from a cell that was left alone.
    void fillRow(int row, char code) {
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            screen.writeCell(row, column, static_cast<std::uint8_t>(code));
        }
    }
    void write(std::string_view text) { writer.writeText(text); }

    Screen screen;
    int bells = 0;
    // Declared after screen and bells because members are initialised in that order and the writer
    // is handed the screen. The callback counts bells instead of making a sound.
    TextWriter writer{screen, [this] { ++bells; }};
};

TEST_F(TextWriterTest, WritingInColumn80LeavesAPendingWrapThatTheNextGlyphResolves) {
    screen.setCursor(3, 80);
    writer.writeCharacter('A');
    EXPECT_EQ(cursor(), (Position{3, 81}));
    writer.writeCharacter('B');
    EXPECT_EQ(test::cellsText(screen, 3, 80, 1), "A");
    EXPECT_EQ(test::cellsText(screen, 4, 1, 1), "B");
    EXPECT_EQ(cursor(), (Position{4, 2}));
}

TEST_F(TextWriterTest, FitRuleMovesAnItemThatDoesNotFitToTheNextRow) {
    struct Case {
        int column;
        std::string item;
        Position after;
    };
    // An item moves down when it is longer than the 81 - column cells left. From column 40 there
    // are 41 cells: 41 characters end at column 81 of row 5, while 42 start on row 6 and end at
    // column 43. The 85 characters fit on no row, so they fill row 5 and put five on row 6.
    const Case cases[] = {
        {78, " 5 ", {5, 81}},               // fits exactly in 78-80, pending wrap
        {78, " 10 ", {6, 5}},               // one too long: starts on the next row
        {1, std::string(85, 'x'), {6, 6}},  // longer than a line: wraps, not moved first
        {81, "a", {6, 2}},                  // nothing fits in the pending-wrap state
        {81, "", {5, 81}},                  // an empty item always fits
        {40, std::string(41, 'y'), {5, 81}},
        {40, std::string(42, 'y'), {6, 43}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " length " << c.item.size());
        screen.setCursor(5, c.column);
        writer.printItem(c.item, NO_LINE_END);
        EXPECT_EQ(cursor(), c.after);
    }
}

TEST_F(TextWriterTest, LongItemWrapsCharacterByCharacter) {
    screen.setCursor(2, 1);
    writer.printItem(std::string(80, 'a') + "bc", NO_LINE_END);
    EXPECT_EQ(test::rowText(screen, 2), std::string(80, 'a'));
    EXPECT_EQ(test::trimmedRow(screen, 3), "bc");
}

// Ten characters from column 71 fill the row up to column 80 and leave a wrap pending. The line
// end has to absorb that wrap; doing both would leave row 8 empty and the cursor on row 9.
TEST_F(TextWriterTest, LineEndAfterAnItemEndingInColumn80MovesOneRowOnly) {
    screen.setCursor(7, 71);
    writer.printItem("0123456789", LINE_END);
    EXPECT_EQ(cursor(), (Position{8, 1}));
    EXPECT_EQ(test::trimmedRow(screen, 8), "");
}

TEST_F(TextWriterTest, EmptyItemInPendingWrapOnlyEndsTheLineWhenAsked) {
    screen.setCursor(4, 81);
    writer.printItem("", NO_LINE_END);
    EXPECT_EQ(cursor(), (Position{4, 81}));
    writer.printItem("", LINE_END);
    EXPECT_EQ(cursor(), (Position{5, 1}));
}

// Zones are 14 columns wide and start at 1, 15, 29, 43 and 57. After "#" the number takes columns
// 2 to 4, and blanks lead on to column 15. The next number begins with its own blank there, so its
// digit is in column 16.
TEST_F(TextWriterTest, NumberAfterHashMovesToTheSecondZone) {
    writer.printItem("#", NO_LINE_END);
    writer.printItem(" 1 ", NEXT_ZONE);
    EXPECT_EQ(cursor(), (Position{1, 15}));
    writer.printItem(" 2 ", NO_LINE_END);
    EXPECT_EQ(test::trimmedRow(screen, 1), "# 1            2");
    EXPECT_EQ(test::cellsText(screen, 1, 16, 1), "2");
}

TEST_F(TextWriterTest, NextZoneGoesToTheFollowingZoneStart) {
    for (int column = 1; column <= 56; ++column) {
        SCOPED_TRACE(column);
        screen.setCursor(2, column);
        writer.printItem("", NEXT_ZONE);
        // Integer division gives the zone of the column. Column 14 leads to 15, but column 15,
        // already a zone start, goes on to 29, and column 56 leads to 57.
        const int expected = ((column - 1) / 14 + 1) * 14 + 1;
        EXPECT_EQ(cursor(), (Position{2, expected}));
    }
}

// The zone at 57 is the last one, since another from 71 would run past column 80. Both rows must
// keep all their stars, so the line end writes no blanks, and from column 81 it still moves down
// one row only.
TEST_F(TextWriterTest, NextZoneFromColumn57OnEndsTheLineWithoutBlanks) {
    for (int column = 57; column <= 81; ++column) {
        SCOPED_TRACE(column);
        fillRow(2, '*');
        fillRow(3, '*');
        screen.setCursor(2, column);
        writer.printItem("", NEXT_ZONE);
        EXPECT_EQ(cursor(), (Position{3, 1}));
        EXPECT_EQ(test::rowText(screen, 2), std::string(80, '*'));
        EXPECT_EQ(test::rowText(screen, 3), std::string(80, '*'));
    }
}

TEST_F(TextWriterTest, TabToWritesBlanksUpToTheColumn) {
    struct Case {
        int startColumn;
        int target;
        Position after;
        int blanksOnStartRow;  // cells blanked from the start column on the start row
        int blanksOnNextRow;   // cells blanked from column 1 on the next row
    };
    const Case cases[] = {
        {1, 30, {5, 30}, 29, 0},   // blanks in columns 1 to 29
        {40, 30, {6, 30}, 0, 29},  // past it: the line ends first
        {30, 30, {5, 30}, 0, 0},   // already there
        {81, 30, {6, 30}, 0, 29},  // pending wrap counts as past it
        {5, 0, {6, 1}, 0, 0},      // columns below 1 count as column 1
        {5, -7, {6, 1}, 0, 0},     // even negative ones
        {1, 110, {5, 30}, 29, 0},  // taken modulo 80
        {10, 81, {6, 1}, 0, 0},    // 81 is column 1 again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.startColumn << " to " << c.target);
        // Blanks from the case before would otherwise still be there and hide a missing or extra
        // one.
        fillRow(5, '*');
        fillRow(6, '*');
        screen.setCursor(5, c.startColumn);
        writer.tabTo(c.target);
        EXPECT_EQ(cursor(), c.after);
        // Column 81 has no cell, so it is clipped to the last index, 79. That case blanks nothing
        // on its start row, and the replace below then changes nothing.
        const auto start = static_cast<std::size_t>(std::min(c.startColumn, 80) - 1);
        std::string row5(80, '*');
        row5.replace(start, static_cast<std::size_t>(c.blanksOnStartRow),
                     static_cast<std::size_t>(c.blanksOnStartRow), ' ');
        std::string row6(80, '*');
        row6.replace(0, static_cast<std::size_t>(c.blanksOnNextRow),
                     static_cast<std::size_t>(c.blanksOnNextRow), ' ');
        EXPECT_EQ(test::rowText(screen, 5), row5);
        EXPECT_EQ(test::rowText(screen, 6), row6);
    }
}

TEST_F(TextWriterTest, PrintSpacesCountsModulo80) {
    struct Case {
        int count;
        int blanks;
    };
    // The count is reduced before anything is written: 85 leaves 5, 159 leaves 79, and 80 leaves
    // nothing rather than a full row. Zero and negative counts write nothing.
    const Case cases[] = {{75, 75}, {80, 0}, {0, 0}, {-3, 0}, {85, 5}, {159, 79}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        fillRow(9, '*');
        screen.setCursor(9, 1);
        writer.printSpaces(c.count);
        EXPECT_EQ(cursor(), (Position{9, 1 + c.blanks}));
        EXPECT_EQ(test::rowText(screen, 9),
                  std::string(static_cast<std::size_t>(c.blanks), ' ') +
                      std::string(static_cast<std::size_t>(80 - c.blanks), '*'));
    }
}

// Blanks do not follow the fit rule of printItem: three fill columns 78 to 80 and the other two go
// to row 10, which leaves the cursor in column 3.
TEST_F(TextWriterTest, PrintSpacesWrapAtTheRightEdge) {
    screen.setCursor(9, 78);
    writer.printSpaces(5);
    EXPECT_EQ(cursor(), (Position{10, 3}));
}

TEST_F(TextWriterTest, LineEndAtTheBottomScrollsRows1To24AndKeepsRow25) {
    // The graphics pass goes on with the same screen after the text pass, so the letters are
    // written again.
    for (const bool graphics : {false, true}) {
        SCOPED_TRACE(graphics ? "graphics" : "text");
        if (graphics) {
            screen.enterGraphics();
        }
        for (int row = 1; row <= Screen::ROWS; ++row) {
            // Each letter tells which row it came from: A for row 1, X for row 24 and Y for row
            // 25.
            screen.writeCell(row, 1, static_cast<std::uint8_t>('A' + row - 1));
        }
        screen.setPixel(100, 8, true);    // text row 2, away from the letters
        screen.setPixel(100, 195, true);  // row 25
        screen.setCursor(24, 10);
        writer.lineEnd();
        EXPECT_EQ(cursor(), (Position{24, 1}));
        EXPECT_EQ(test::trimmedRow(screen, 1), "B");
        EXPECT_EQ(test::trimmedRow(screen, 23), "X");
        EXPECT_EQ(test::trimmedRow(screen, 24), "");
        EXPECT_EQ(test::trimmedRow(screen, 25), "Y");
        if (graphics) {
            EXPECT_TRUE(screen.pixel(100, 0));
            EXPECT_FALSE(screen.pixel(100, 8));
            EXPECT_TRUE(screen.pixel(100, 195));
            // The bitmap must agree with the cells after the scroll, so the glyph of row 2 is now
            // drawn in row 1 and that of row 25 is untouched.
            EXPECT_EQ(screen.cellPixels(1, 1), glyphOf('B'));
            EXPECT_EQ(screen.cellPixels(25, 1), glyphOf('Y'));
        }

        // From row 25 the region scrolls again and the cursor lands on row 24.
        screen.setCursor(25, 5);
        writer.lineEnd();
        EXPECT_EQ(cursor(), (Position{24, 1}));
        EXPECT_EQ(test::trimmedRow(screen, 1), "C");
        EXPECT_EQ(test::trimmedRow(screen, 25), "Y");
    }
}

TEST_F(TextWriterTest, ControlCodesAct) {
    struct Case {
        std::uint8_t code;
        Position from;
        Position to;
    };
    // Tab stops are at 1, 9, 17 and so on up to 81; from a pending wrap the tab first goes to the
    // next row and then writes eight blanks. Codes 28 to 31 move right, left, up and down, and at
    // the ends of the screen they stay where they are instead of scrolling. Codes 10 and 13 both
    // end the line, and 11 goes to the top left.
    const Case cases[] = {
        {9, {3, 1}, {3, 9}},  // a tab always writes at least one blank
        {9, {3, 5}, {3, 9}},
        {9, {3, 80}, {3, 81}},  // column 81 counts as a tab stop
        {9, {3, 81}, {4, 9}},
        {10, {3, 40}, {4, 1}},
        {13, {3, 40}, {4, 1}},
        {11, {12, 40}, {1, 1}},
        {28, {3, 40}, {3, 41}},
        {28, {3, 80}, {4, 1}},
        {28, {3, 81}, {4, 1}},
        {28, {24, 80}, {24, 80}},
        {29, {3, 40}, {3, 39}},
        {29, {3, 1}, {2, 80}},
        {29, {1, 1}, {1, 1}},
        {29, {3, 81}, {3, 79}},  // from where the pending cursor is seen, column 80
        {30, {3, 40}, {2, 40}},
        {30, {1, 40}, {1, 40}},
        {30, {25, 40}, {24, 40}},
        {31, {3, 40}, {4, 40}},
        {31, {24, 40}, {24, 40}},
        {31, {25, 40}, {25, 40}},  // row 25 has no row below it
        {28, {25, 80}, {25, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << int{c.code} << " from " << c.from);
        fillRow(c.from.row, '*');
        screen.setCursor(c.from.row, c.from.column);
        writer.writeCharacter(c.code);
        EXPECT_EQ(cursor(), c.to);
        // Only the tab writes over cells. The other codes move the cursor and must leave the row's
        // text as it was, which matters for 11 too, as it goes home without clearing.
        if (c.code != 9) {
            EXPECT_EQ(test::rowText(screen, c.from.row), std::string(80, '*'));
        }
    }
}

TEST_F(TextWriterTest, BellAndClearCodesInAText) {
    fillRow(25, '*');
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, so
    // "\x07c" would be read as one character. The bell takes up no cell, hence "abc" without a
    // gap.
    write(
        "ab\x07"
        "c");
    EXPECT_EQ(bells, 1);
    EXPECT_EQ(test::trimmedRow(screen, 1), "abc");
    write("\x0c");
    EXPECT_EQ(test::trimmedRow(screen, 1), "");
    // With no legend shown, the clear code blanks row 25 as well.
    EXPECT_EQ(test::trimmedRow(screen, 25), "");
    EXPECT_EQ(cursor(), (Position{1, 1}));
}

TEST_F(TextWriterTest, CodesWithoutAControlMeaningAreGlyphs) {
    // Built from a list of characters because code 0 would end a string literal passed as a C
    // string; here it counts towards size(). The cast is needed where char is signed, since 255
    // would be a narrowing conversion.
    const std::string codes = {0,  1,  2,  3,  4,  5,  6,   8,
                               14, 15, 16, 20, 27, 32, 127, static_cast<char>(255)};
    write(codes);
    EXPECT_EQ(test::cellsText(screen, 1, 1, static_cast<int>(codes.size())), codes);
    EXPECT_EQ(bells, 0);
}

TEST_F(TextWriterTest, EchoShowsControlCodesAsGlyphsWithPendingWrap) {
    screen.setCursor(2, 79);
    // writeGlyph skips the control meaning that writeCharacter gives these codes. Code 7 lands in
    // column 79, 13 in column 80, and 12 resolves the pending wrap in column 1 of row 3.
    for (const std::uint8_t code : {7, 13, 12}) {
        writer.writeGlyph(code);
    }
    EXPECT_EQ(bells, 0);
    EXPECT_EQ(test::cellsText(screen, 2, 79, 2), "\x07\x0d");
    EXPECT_EQ(test::cellsText(screen, 3, 1, 1), "\x0c");
    EXPECT_EQ(cursor(), (Position{3, 2}));
}

TEST_F(TextWriterTest, MarkerGlyphReplacesTheWholeCellInGraphics) {
    screen.enterGraphics();
    // Lights the whole cell at row 2, column 3, which covers x 16 to 23 and y 8 to 15. The printed
    // glyph must also darken the pixels it does not use, or the comparison with glyphOf fails.
    for (int y = 8; y < 16; ++y) {
        for (int x = 16; x < 24; ++x) {
            screen.setPixel(x, y, true);
        }
    }
    screen.setCursor(2, 3);
    writer.printItem("\x0f", NO_LINE_END);
    EXPECT_EQ(screen.cell(2, 3).code, 15);
    EXPECT_EQ(screen.cellPixels(2, 3), glyphOf(15));
    EXPECT_EQ(cursor(), (Position{2, 4}));
}

TEST_F(TextWriterTest, ClearScreenBlanksAllRowsWithTheCurrentAttribute) {
    for (int row = 1; row <= Screen::ROWS; ++row) {
        fillRow(row, '*');
    }
    // Set before the clear because the blanks take the attribute in force at that moment, not the
    // one the old cells had.
    screen.setAttribute(0x1E);
    screen.setCursor(12, 30);
    writer.clearScreen();
    EXPECT_EQ(cursor(), (Position{1, 1}));
    for (int row = 1; row <= Screen::ROWS; ++row) {
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            ASSERT_EQ(screen.cell(row, column), (Screen::Cell{' ', 0x1E})) << row << ", " << column;
        }
    }
}

TEST_F(TextWriterTest, ClearScreenInGraphicsDarkensEveryPixel) {
    screen.enterGraphics();
    // Opposite corners show that the clear reaches both ends of the bitmap.
    screen.setPixel(0, 0, true);
    screen.setPixel(639, 199, true);
    writer.clearScreen();
    for (const auto byte : screen.bitmap()) {
        ASSERT_EQ(byte, 0);
    }
    EXPECT_EQ(screen.mode(), Screen::Mode::Graphics);
}

TEST_F(TextWriterTest, LegendOnRow25SurvivesClearScreenUntilHidden) {
    writer.setLegendShown(true);
    // Kept so that the row can be compared as a whole after the clear. Ten fields of 8 columns
    // fill it, with label 1 at index 0 and label 10 at index 72.
    const std::string legend = test::rowText(screen, 25);
    for (int key = 1; key <= 10; ++key) {
        const std::string label = std::to_string(key);
        EXPECT_EQ(legend.substr(static_cast<std::size_t>((key - 1) * 8), label.size()), label);
    }
    fillRow(3, '*');
    writer.clearScreen();
    EXPECT_EQ(test::trimmedRow(screen, 3), "");
    EXPECT_EQ(test::rowText(screen, 25), legend);

    writer.setLegendShown(false);
    EXPECT_EQ(test::trimmedRow(screen, 25), "");
    EXPECT_FALSE(screen.legendShown());
}

TEST_F(TextWriterTest, TeletypeLineEndScrollsAllRowsOnlyFromRow25) {
    for (int row = 1; row <= Screen::ROWS; ++row) {
        screen.writeCell(row, 1, static_cast<std::uint8_t>('A' + row - 1));
    }
    screen.setCursor(24, 3);
    writer.teletypeLineEnd();
    EXPECT_EQ(cursor(), (Position{25, 1}));
    EXPECT_EQ(test::trimmedRow(screen, 1), "A");

    // The text overwrites the Y on row 25. The line end from there scrolls all 25 rows, so A is
    // lost and "report" moves to row 24, where an ordinary line end would have kept row 25 in
    // place.
    writer.teletypeText("report");
    writer.teletypeLineEnd();
    EXPECT_EQ(cursor(), (Position{25, 1}));
    EXPECT_EQ(test::trimmedRow(screen, 1), "B");
    EXPECT_EQ(test::trimmedRow(screen, 24), "report");
    EXPECT_EQ(test::trimmedRow(screen, 25), "");
}

TEST_F(TextWriterTest, TeletypeTextWrapsAtTheRightEdge) {
    screen.setCursor(25, 78);
    writer.teletypeText("*Break*");
    // Three characters fill columns 78 to 80 of row 25. The fourth needs a new row, so the whole
    // screen scrolls and the first part is found on row 24.
    EXPECT_EQ(test::cellsText(screen, 24, 78, 3), "*Br");
    EXPECT_EQ(test::trimmedRow(screen, 25), "eak*");
    EXPECT_EQ(cursor(), (Position{25, 5}));
}

}  // namespace
}  // namespace monozero
