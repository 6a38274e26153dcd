// The window back end without a window: the picture's fitting into a window.
#include <gtest/gtest.h>

#include "console/backends/window/private/WindowFit.h"
#include "console/platform/PixelFrame.h"

namespace monozero {
namespace {

// ---------------------------------------------------------------------------------------------
// Fitting the picture into the window

TEST(WindowFit, KnownWindows) {
    struct Case {
        PixelSize window;
        // A limit of {} leaves the factors free: the 3840x2160 window then gets 4 across, but only
        // 3 under a limit of 2048.
        PixelSize largestTexture;
        PictureFit expected;
    };
    // The picture fills the window in one direction and takes the 4:3 share of the other, rounded
    // down. For 2560x1600 the width is 1600 * 4 / 3 = 2133, and half of the 427 columns left over
    // gives x = 213. A window without area gets a default PictureFit.
    const Case cases[] = {
        {{1280, 960}, {}, {{0, 0, 1280, 960}, 2, 4}},
        {{640, 480}, {}, {{0, 0, 640, 480}, 1, 2}},
        {{1920, 1080}, {}, {{240, 0, 1440, 1080}, 2, 5}},
        {{1000, 1000}, {}, {{0, 125, 1000, 750}, 1, 3}},
        {{2560, 1600}, {}, {{213, 0, 2133, 1600}, 3, 8}},
        {{300, 200}, {}, {{17, 0, 266, 200}, 1, 1}},
        {{3840, 2160}, {2048, 2048}, {{480, 0, 2880, 2160}, 3, 10}},
        {{3840, 2160}, {}, {{480, 0, 2880, 2160}, 4, 10}},
        {{0, 0}, {}, {}},
        {{800, 0}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitPicture(c.window, c.largestTexture), c.expected)
            << c.window.width << "x" << c.window.height;
    }
}

TEST(WindowFit, EveryWindowGetsACentredFourByThreePictureThatWholeScalingDoesNotOverflow) {
    for (int width = 64; width <= 4000; width += 37) {
        for (int height = 48; height <= 2400; height += 29) {
            const PictureFit fit = fitPicture({width, height});
            const PixelRect& v = fit.viewport;
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            ASSERT_GE(v.x, 0);
            ASSERT_GE(v.y, 0);
            ASSERT_LE(v.x + v.width, width);
            ASSERT_LE(v.y + v.height, height);
            // Filling one direction, centred in the other to within a pixel.
            ASSERT_TRUE(v.width == width || v.height == height);
            ASSERT_LE(std::abs((width - v.width - v.x) - v.x), 1);
            ASSERT_LE(std::abs((height - v.height - v.y) - v.y), 1);
            // Rounding one side down loses less than a pixel, so the products differ by 3 at most:
            // 2133 * 3 = 6399 against 1600 * 4 = 6400.
            ASSERT_LT(std::abs(v.width * 3 - v.height * 4), 4);
            // The whole factors are the largest that fit, and never below 1.
            ASSERT_GE(fit.wholeScaleX, 1);
            ASSERT_GE(fit.wholeScaleY, 1);
            // A factor of 1 is exempt because the viewport may be smaller than the frame itself,
            // as in a 300x200 window, where the picture is 266 wide.
            ASSERT_TRUE(fit.wholeScaleX == 1 || fit.enlargedSize().width <= v.width);
            ASSERT_TRUE(fit.wholeScaleY == 1 || fit.enlargedSize().height <= v.height);
            ASSERT_GT(FRAME_WIDTH * (fit.wholeScaleX + 1), v.width);
            ASSERT_GT(FRAME_HEIGHT * (fit.wholeScaleY + 1), v.height);
        }
    }
}

TEST(WindowFit, InitialWindowIs1280x960OrTheLargestFourByThreeThatFits) {
    struct Case {
        PixelSize usable;
        PixelSize expected;
    };
    // {0, 0} gives the default 1280x960, and a larger area does not enlarge it. Otherwise the
    // tighter side decides: 738 rows allow 738 * 4 / 3 = 984 columns, and 1024 columns allow 1024
    // * 3 / 4 = 768 rows.
    const Case cases[] = {
        {{0, 0}, {1280, 960}},      {{1920, 1050}, {1280, 960}}, {{1366, 738}, {984, 738}},
        {{1280, 800}, {1066, 800}}, {{1024, 1280}, {1024, 768}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(initialWindowSize(c.usable), c.expected)
            << c.usable.width << "x" << c.usable.height;
    }
}

}  // namespace
}  // namespace monozero
