#include "console/backends/terminal/private/SixelImage.h"

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/graphics/Graphics.h"
#include "console/screen/Screen.h"

namespace monozero {
namespace {

// A sixel image as a terminal draws it: its raster size, its colour definitions (in percent),
// and the colour register painted at each pixel (0 where nothing was painted).
struct DrawnSixel {
    bool fillsBackground = false;
    int width = 0;
    int height = 0;
    std::map<int, std::vector<int>> colours;
    std::vector<int> pixels;
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Reads the numbers after `text`'s start, separated by ';'.
std::vector<int> numbersAt(std::string_view& text) {
    std::vector<int> numbers;
    for (;;) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{}) {
            return numbers;
        }
        numbers.push_back(value);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        if (!text.starts_with(';')) {
            return numbers;
        }
        text.remove_prefix(1);
    }
}

DrawnSixel drawSixel(std::string_view bytes) {
    DrawnSixel drawn;
    EXPECT_TRUE(bytes.starts_with("\x1bP")) << "no device control string";
    EXPECT_TRUE(bytes.ends_with("\x1b\\")) << "no string terminator";
    bytes.remove_prefix(2);
    bytes.remove_suffix(2);
    const auto parameters = numbersAt(bytes);
    drawn.fillsBackground = parameters.size() >= 2 && parameters[1] == 0;
    EXPECT_TRUE(bytes.starts_with('q'));
    bytes.remove_prefix(1);
    EXPECT_TRUE(bytes.starts_with('"')) << "no raster attributes";
    bytes.remove_prefix(1);
    const auto raster = numbersAt(bytes);
    EXPECT_EQ(raster.size(), 4U);
    if (raster.size() != 4) {
        return drawn;
    }
    drawn.width = raster[2];
    drawn.height = raster[3];
    drawn.pixels.assign(static_cast<std::size_t>(drawn.width * drawn.height), 0);
    int colour = 0;
    int x = 0;
    int bandTop = 0;
    while (!bytes.empty()) {
        const char c = bytes.front();
        bytes.remove_prefix(1);
        int repeat = 1;
        if (c == '#') {
            const auto numbers = numbersAt(bytes);
            if (numbers.size() == 5) {
                drawn.colours[numbers[0]] = {numbers[1], numbers[2], numbers[3], numbers[4]};
            }
            colour = numbers.at(0);
            continue;
        }
        if (c == '-') {
            x = 0;
            bandTop += 6;
            continue;
        }
        if (c == '$') {
            x = 0;
            continue;
        }
        char sixel = c;
        if (c == '!') {
            repeat = numbersAt(bytes).at(0);
            sixel = bytes.front();
            bytes.remove_prefix(1);
        }
        EXPECT_TRUE(sixel >= '?' && sixel <= '~') << "not a sixel: " << int{sixel};
        for (int i = 0; i < repeat; ++i, ++x) {
            for (int line = 0; line < 6; ++line) {
                if (((sixel - '?') & (1 << line)) == 0) {
                    continue;
                }
                const int y = bandTop + line;
                EXPECT_TRUE(x < drawn.width && y < drawn.height) << "painted outside the raster";
                if (x < drawn.width && y < drawn.height) {
                    drawn.pixels[static_cast<std::size_t>(y * drawn.width + x)] = colour;
                }
            }
        }
    }
    return drawn;
}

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
            if ((drawn.at(x, y) == 1) != figures.lit(sourceX, sourceY)) {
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
    EXPECT_FALSE(figures.cellHasFigure(2, 3));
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

}  // namespace
}  // namespace monozero
