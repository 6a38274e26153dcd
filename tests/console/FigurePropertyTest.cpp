/*
 * Sweeps lines, circles, arcs and a box through the pixel-drawing functions and checks whole
 * bitmaps. Lines are compared with a set of pixels computed by division. Each figure is then drawn
 * again in colour 0, which must leave the screen dark. One screen serves a whole sweep with no
 * clearing between figures, so each figure counts on the one before it having been erased
 * completely.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "console/graphics/Graphics.h"
#include "console/screen/Screen.h"

namespace monozero {
namespace {

using Pixel = std::pair<int, int>;

bool bitmapIsDark(const Screen& screen) {
    const auto& bitmap = screen.bitmap();
    return std::all_of(bitmap.begin(), bitmap.end(), [](std::uint8_t byte) { return byte == 0; });
}

// The line rule in closed form: from the left end, the k-th pixel lies k steps along the major
// axis and floor(k * minor / major + 3/4) steps along the minor one.
std::set<Pixel> closedFormLine(int x1, int y1, int x2, int y2) {
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int dx = x2 - x1;
    const int dy = std::abs(y2 - y1);
    const int yStep = y2 >= y1 ? 1 : -1;
    const int major = std::max(dx, dy);
    const int minor = std::min(dx, dy);
    std::set<Pixel> pixels;
    for (int k = 0; k <= major; ++k) {
        // Adding 3 * major before dividing by 4 * major is the 3/4 of the rule in whole numbers.
        // For an offset of (10, 1), k = 2 gives 38 / 40 = 0 and k = 3 gives 42 / 40 = 1, so the
        // line steps on its fourth pixel. A single point has major 0 and would divide by zero.
        const int along = major == 0 ? 0 : (4 * k * minor + 3 * major) / (4 * major);
        if (dx >= dy && dy != 0) {
            pixels.emplace(x1 + k, y1 + yStep * along);
        } else if (dy == 0) {
            pixels.emplace(x1 + k, y1);
        } else {
            pixels.emplace(x1 + (dx == 0 ? 0 : along), y1 + yStep * k);
        }
    }
    return pixels;
}

// Lines are the same under translation, so one fixed start and every end within 40 pixels
// covers every line shape of that size.
TEST(FigureProperties, EveryShortLineFollowsTheClosedFormAndErasesCleanly) {
    constexpr int CX = 320;
    constexpr int CY = 100;
    Screen screen;
    screen.enterGraphics();
    for (int dy = -40; dy <= 40; ++dy) {
        for (int dx = -40; dx <= 40; ++dx) {
            drawLinePixels(screen, CX, CY, CX + dx, CY + dy, 1);
            Screen expected;
            expected.enterGraphics();
            for (const auto& [x, y] : closedFormLine(CX, CY, CX + dx, CY + dy)) {
                expected.setPixel(x, y, true);
            }
            // A fatal assertion, because pixels left over from one line would make later
            // comparisons on the shared screen fail as well.
            ASSERT_EQ(screen.bitmap(), expected.bitmap())
                << "line to offset (" << dx << ", " << dy << ")";
            drawLinePixels(screen, CX, CY, CX + dx, CY + dy, 0);
            ASSERT_TRUE(bitmapIsDark(screen)) << "line to offset (" << dx << ", " << dy << ")";
        }
    }
}

TEST(FigureProperties, CirclesArcsAndBoxesDrawnAgainInBackgroundLeaveNothingLit) {
    Screen screen;
    screen.enterGraphics();
    for (int radius = 0; radius <= 120; ++radius) {
        drawCirclePixels(screen, 150, 75, static_cast<float>(radius), 1);
        drawCirclePixels(screen, 150, 75, static_cast<float>(radius), 0);
        ASSERT_TRUE(bitmapIsDark(screen)) << "circle of radius " << radius;
    }
    // Both signs are needed, as a negative angle adds a radius line that must be erased too.
    // Pairing the angles in either order also gives arcs whose end lies before their start.
    constexpr float ANGLES[] = {-6.2F, -4.5F, -3.0F, -1.7F, -0.5F, -0.1F, 0.0F,
                                0.1F,  0.5F,  1.7F,  3.0F,  4.5F,  6.2F};
    for (const int radius : {5, 90, 100, 150}) {
        for (const float start : ANGLES) {
            for (const float end : ANGLES) {
                drawArcPixels(screen, 300, 100, static_cast<float>(radius), start, end, 1);
                drawArcPixels(screen, 300, 100, static_cast<float>(radius), start, end, 0);
                ASSERT_TRUE(bitmapIsDark(screen))
                    << "arc r " << radius << " from " << start << " to " << end;
            }
        }
    }
    drawBoxPixels(screen, 350, 117, 400, 130, 1);
    drawBoxPixels(screen, 350, 117, 400, 130, 0);
    EXPECT_TRUE(bitmapIsDark(screen));
}

}  // namespace
}  // namespace monozero
