#include "console/backends/terminal/picture/private/SixelImage.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/backends/terminal/cells/CellFigures.h"
#include "console/graphics/Graphics.h"
#include "console/screen/Screen.h"
#include "support/SixelDecoder.h"

namespace monozero {
namespace {

using test::DrawnSixel;
using test::drawSixel;

// A screen with figures of every kind: a circle, slanted and straight lines, a box, a lone
// pixel, and text, which a picture leaves dark.
Screen figureScreen() {
    Screen screen;
    screen.enterGraphics();
    drawCirclePixels(screen, 150, 75, 100.0F, 1);
    drawLinePixels(screen, 0, 0, 639, 191, 1);
    drawBoxPixels(screen, 300, 20, 600, 180, 1);
    screen.setPixel(639, 191, true);
    screen.writeCell(5, 50, 'A');
    return screen;
}

// Every pixel of the drawn image against the bitmap, each bitmap pixel covering a block of
// cell.width/8 by cell.height/8 screen pixels.
void expectShowsExactly(const DrawnSixel& drawn, const FigureBitmap& figures, CellArea area,
                        CellSize cell) {
    ASSERT_EQ(drawn.width, (area.right - area.left + 1) * cell.width);
    ASSERT_EQ(drawn.height, (area.bottom - area.top + 1) * cell.height);
    int wrong = 0;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            const int sourceX = ((area.left - 1) * cell.width + x) * 8 / cell.width;
            const int sourceY = ((area.top - 1) * cell.height + y) * 8 / cell.height;
            if ((drawn.at(x, y) == 1) != figures.pixel(sourceX, sourceY)) {
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SixelImage, DecodesBackToTheBitmapScaledToTheCells) {
    const FigureBitmap figures = figuresOf(figureScreen());
    const PictureColours colours{{255, 255, 255}, {0, 0, 0}};
    struct Case {
        CellSize cell;
        CellArea area;
    };
    const Case cases[] = {
        {{8, 16}, {1, 24, 1, 80}},   // every row doubled
        {{10, 20}, {1, 24, 1, 80}},  // blocks of 1.25 by 2.5, nearest pixel
        {{8, 8}, {1, 24, 1, 80}},    {{10, 20}, {3, 7, 11, 45}},  // a part, at its own place
        {{8, 16}, {24, 24, 80, 80}},  // the last cell, with the lone pixel
    };
    for (const auto& [cell, area] : cases) {
        SCOPED_TRACE(std::to_string(cell.width) + "x" + std::to_string(cell.height) + " rows " +
                     std::to_string(area.top) + "-" + std::to_string(area.bottom));
        const DrawnSixel drawn = drawSixel(sixelImage(figures, area, cell, colours));
        EXPECT_TRUE(drawn.fillsBackground) << "an image must cover what was there";
        expectShowsExactly(drawn, figures, area, cell);
    }
}

TEST(SixelImage, TextCellsAreDarkAndOtherGlyphsStayInThePicture) {
    Screen screen;
    screen.enterGraphics();
    screen.writeCell(2, 3, 'A');
    screen.writeCell(2, 4, 15);  // the bet marker
    const FigureBitmap figures = figuresOf(screen);
    EXPECT_FALSE(hasFigure(figures.cellPixels(2, 3)));
    EXPECT_EQ(figures.cellPixels(2, 4), screen.cellPixels(2, 4));
    const DrawnSixel drawn =
        drawSixel(sixelImage(figures, {1, 24, 1, 80}, {8, 16}, PictureColours{}));
    expectShowsExactly(drawn, figures, {1, 24, 1, 80}, {8, 16});
}

TEST(SixelImage, DefinesBothColoursAndPaintsOnlyTheLitOnes) {
    const PictureColours colours{{0, 0, 0}, {255, 255, 255}};  // dark text on a light terminal
    const DrawnSixel drawn =
        drawSixel(sixelImage(figuresOf(figureScreen()), {1, 24, 1, 80}, {8, 16}, colours));
    EXPECT_EQ(drawn.colours.at(0), (std::vector<int>{2, 100, 100, 100}));
    EXPECT_EQ(drawn.colours.at(1), (std::vector<int>{2, 0, 0, 0}));
}

TEST(SixelImage, ABlankAreaIsOnlyItsFrame) {
    const std::string bytes = sixelImage(FigureBitmap{}, {1, 24, 1, 80}, {8, 16}, PictureColours{});
    // 64 bands of nothing: the separators alone.
    EXPECT_LT(bytes.size(), 120U);
    EXPECT_EQ(drawSixel(bytes).height, 384);
}

// Changes paint each marked pixel in its own colour, lit or dark, and leave every other one as
// the terminal shows it.
TEST(SixelImage, ChangesPaintTheMarkedPixelsInTheirColoursAndNothingElse) {
    const FigureBitmap figures = figuresOf(figureScreen());
    const PictureColours colours{{255, 255, 255}, {0, 0, 0}};
    struct Case {
        const char* name;
        CellSize cell;
        CellArea area;
        bool litMarked;
        bool darkMarked;
    };
    const Case cases[] = {
        {"lit and dark", {8, 16}, {1, 13, 1, 40}, true, true},
        {"lit only", {10, 20}, {3, 7, 11, 45}, true, false},
        {"dark only", {8, 16}, {1, 24, 1, 80}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every third pixel of the kinds asked for.
        Bitmap paint;
        for (int y = 0; y < Screen::HEIGHT; ++y) {
            for (int x = 0; x < Screen::WIDTH; ++x) {
                const bool lit = figures.pixel(x, y);
                paint.setPixel(x, y, (x + y) % 3 == 0 && (lit ? c.litMarked : c.darkMarked));
            }
        }
        const DrawnSixel drawn = drawSixel(sixelChanges(figures, paint, c.area, c.cell, colours));
        EXPECT_FALSE(drawn.fillsBackground);
        EXPECT_EQ(drawn.colours.contains(1), c.litMarked);
        EXPECT_EQ(drawn.colours.contains(0), c.darkMarked);
        ASSERT_EQ(drawn.width, (c.area.right - c.area.left + 1) * c.cell.width);
        ASSERT_EQ(drawn.height, (c.area.bottom - c.area.top + 1) * c.cell.height);
        int wrong = 0;
        for (int y = 0; y < drawn.height; ++y) {
            for (int x = 0; x < drawn.width; ++x) {
                const int sourceX = ((c.area.left - 1) * c.cell.width + x) * 8 / c.cell.width;
                const int sourceY = ((c.area.top - 1) * c.cell.height + y) * 8 / c.cell.height;
                const int expected = !paint.pixel(sourceX, sourceY)    ? DrawnSixel::NOT_PAINTED
                                     : figures.pixel(sourceX, sourceY) ? 1
                                                                       : 0;
                wrong += drawn.at(x, y) != expected ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_EQ(sixelChanges(figures, Bitmap{}, {1, 24, 1, 80}, {8, 16}, colours), "");
}

}  // namespace
}  // namespace monozero
