/*
 * Draws figures on fresh screens, reads back the lit pixels as sorted sets and compares these with
 * pixels worked out by hand, by a closed formula or from other figures. The line, circle and arc
 * tests call the drawing functions on a Screen directly; the console tests go through Console with
 * a scripted platform and check the switch from text to graphics. Pixel coordinates start at 0,
 * while text rows and columns start at 1, with 8 by 8 pixels to a cell.
 */
#include "console/graphics/Graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "console/Console.h"
#include "console/backends/scripted/ScriptedPlatform.h"
#include "console/keys/Key.h"
#include "console/screen/Font.h"

namespace monozero {
namespace {

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

PixelSet litPixels(const Screen& screen) {
    PixelSet lit;
    const auto& bitmap = screen.bitmap();
    for (std::size_t i = 0; i < bitmap.size(); ++i) {
        if (bitmap[i] == 0) {
            continue;  // most of a picture is dark; skip it a byte at a time
        }
        // The bitmap is stored row by row with eight pixels to a byte. With 80 bytes to a row,
        // byte 165 is in row 2 and its leftmost pixel is at x 40.
        const int y = static_cast<int>(i) / Screen::BITMAP_ROW_BYTES;
        const int left = static_cast<int>(i) % Screen::BITMAP_ROW_BYTES * 8;
        for (int x = left; x < left + 8; ++x) {
            if (screen.pixel(x, y)) {
                lit.insert({x, y});
            }
        }
    }
    return lit;
}

Screen graphicsScreen() {
    Screen screen;
    screen.enterGraphics();
    return screen;
}

// Each call draws on a screen of its own, so the set holds this line alone and lines drawn in two
// directions can be compared.
PixelSet linePixels(int x1, int y1, int x2, int y2) {
    Screen screen = graphicsScreen();
    drawLinePixels(screen, x1, y1, x2, y2, FOREGROUND);
    return litPixels(screen);
}

// std::includes needs both ranges sorted by the same order, which std::set gives. An empty inner
// set counts as contained.
bool contains(const PixelSet& outer, const PixelSet& inner) {
    return std::includes(outer.begin(), outer.end(), inner.begin(), inner.end());
}

PixelSet difference(const PixelSet& a, const PixelSet& b) {
    PixelSet result;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(),
                        std::inserter(result, result.end()));
    return result;
}

struct Box {
    int left, top, right, bottom;
};

// The box starts inside out, so the first pixel sets all four sides. For an empty set it comes
// back that way, with left at the width and right at -1.
Box boundsOf(const PixelSet& pixels) {
    Box box{Screen::WIDTH, Screen::HEIGHT, -1, -1};
    for (const auto& [x, y] : pixels) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
    }
    return box;
}

// The pixels of a line as the quarter-pixel rule puts them, written from the closed form
// rather than the error-term walk; off-screen pixels left out.
PixelSet closedFormLine(int x1, int y1, int x2, int y2) {
    // Going from left to right makes a line and its reverse take the same pixels. A vertical line
    // is not swapped and needs no swap: its sideways steps are all 0.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::abs(std::int64_t{y2} - y1);
    const int yStep = y2 >= y1 ? 1 : -1;
    // A 45-degree line counts as steep, which makes no difference: with minor equal to major the
    // step count is floor(k + 3/4) = k.
    const bool flat = dy < dx;
    const std::int64_t major = flat ? dx : dy;
    const std::int64_t minor = flat ? dy : dx;
    PixelSet pixels;
    for (std::int64_t k = 0; k <= major; ++k) {
        const std::int64_t along = major == 0 ? 0 : (4 * k * minor + 3 * major) / (4 * major);
        const std::int64_t x = x1 + (flat ? k : along);
        const std::int64_t y = y1 + yStep * (flat ? along : k);
        if (x >= 0 && x < Screen::WIDTH && y >= 0 && y < Screen::HEIGHT) {
            pixels.insert({static_cast<int>(x), static_cast<int>(y)});
        }
    }
    return pixels;
}

TEST(GraphicsLine, WorkedLinesAndTheirReversesSetExactlyTheirPixels) {
    struct Case {
        int x1, y1, x2, y2;
        PixelSet expected;
    };
    // The first line shows the rule's bias: it steps to y 1 at x 3 rather than at the halfway
    // point x 5, since 3 * 1/10 + 3/4 is the first sum to reach 1.
    const std::vector<Case> cases = {
        {0,
         0,
         10,
         1,
         {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}},
        {0, 0, 5, 5, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {7, 3, 7, 6, {{7, 3}, {7, 4}, {7, 5}, {7, 6}}},
        {9, 2, 6, 2, {{6, 2}, {7, 2}, {8, 2}, {9, 2}}},
        {4, 4, 4, 4, {{4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")");
        EXPECT_EQ(linePixels(c.x1, c.y1, c.x2, c.y2), c.expected);
        EXPECT_EQ(linePixels(c.x2, c.y2, c.x1, c.y1), c.expected);
    }
}

TEST(GraphicsLine, EveryDirectionFollowsTheQuarterPixelRuleWithBothEndsExact) {
    // Lines from one point to a ring of ends cover flat, steep, 45-degree, rising and falling;
    // from near the corners, many of them leave the screen across each of its four edges.
    const Pixel centres[] = {{320, 100}, {2, 3}, {637, 196}};
    for (const auto& [cx, cy] : centres) {
        for (int dx = -23; dx <= 23; ++dx) {
            for (int dy = -17; dy <= 17; ++dy) {
                SCOPED_TRACE(testing::Message()
                             << "from " << cx << "," << cy << " by " << dx << "," << dy);
                const PixelSet forward = linePixels(cx, cy, cx + dx, cy + dy);
                ASSERT_EQ(forward, closedFormLine(cx, cy, cx + dx, cy + dy));
                ASSERT_EQ(forward, linePixels(cx + dx, cy + dy, cx, cy));
                // The centre (320, 100) is far enough from the edges for whole lines to stay on
                // the screen, so both ends must be lit and there is one pixel for each step of the
                // longer axis plus the start. An offset of (23, -17) gives 24 pixels.
                if (cx == 320) {
                    ASSERT_TRUE(forward.contains({cx, cy}));
                    ASSERT_TRUE(forward.contains({cx + dx, cy + dy}));
                    ASSERT_EQ(forward.size(),
                              static_cast<std::size_t>(std::max(std::abs(dx), std::abs(dy)) + 1));
                }
            }
        }
    }
}

TEST(GraphicsLine, LinesCrossingTheEdgeKeepTheirOnScreenPixels) {
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {-100, -30, 700, 250},  // flat, both ends off
        {-5, 300, 40, -260},    // steep, falling from the left
        {600, 10, 1000, 190},   // flat, right end off
        {-1000000, 50, 1000000, 51}, {100, -1000000, 101, 1000000}, {-3, -7, 5, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")");
        const PixelSet expected = closedFormLine(c.x1, c.y1, c.x2, c.y2);
        // Without this, a case that missed the screen would pass by comparing two empty sets.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(linePixels(c.x1, c.y1, c.x2, c.y2), expected);
        EXPECT_EQ(linePixels(c.x2, c.y2, c.x1, c.y1), expected);
    }
    // One line lies wholly left of the screen. The other runs along y 200, one row below the last
    // one, 199.
    EXPECT_TRUE(linePixels(-50, -10, -1, 300).empty());
    EXPECT_TRUE(linePixels(0, 200, 639, 200).empty());
}

TEST(GraphicsLine, ExtremeCoordinatesDrawWithoutOverflow) {
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    // The differences here are 2^32 - 1, too large for an int, so the drawing code must not
    // compute them in one. The diagonal keeps x equal to y and so crosses the screen from (0, 0)
    // to (199, 199). The expected set is built from that part, as closedFormLine would take over
    // four billion steps for the whole line.
    const PixelSet diagonal = linePixels(lo, lo, hi, hi);
    EXPECT_EQ(diagonal, closedFormLine(0, 0, 199, 199));
    const PixelSet horizontal = linePixels(lo, 10, hi, 10);
    EXPECT_EQ(horizontal.size(), static_cast<std::size_t>(Screen::WIDTH));
}

TEST(GraphicsBox, LightsTheOutlineAndNothingElse) {
    Screen screen = graphicsScreen();
    drawBoxPixels(screen, 400, 130, 350, 117, FOREGROUND);  // corners given in either order
    PixelSet expected;
    for (int x = 350; x <= 400; ++x) {
        expected.insert({x, 117});
        expected.insert({x, 130});
    }
    for (int y = 117; y <= 130; ++y) {
        expected.insert({350, y});
        expected.insert({400, y});
    }
    EXPECT_EQ(litPixels(screen), expected);
    // Two rows of 51 and two columns of 14 pixels, less the four corners counted twice: 102 + 28 -
    // 4 = 126.
    EXPECT_EQ(expected.size(), 126U);
}

TEST(GraphicsCircle, RadiiFixEighthLengthAndFlattenedSpan) {
    struct Case {
        float radius;
        int rounded;
        int eighth;  // L, the length of an eighth in arc positions
        Box span;
    };
    // The span is the full radius sideways and 107/256 of it, rounded, up and down. Radius 100
    // gives 41.8, so 42 rows: y from 75 - 42 = 33 to 117. The eighth is the radius times cos 45
    // degrees, rounded: 70.7 becomes 71.
    const Case cases[] = {
        {100.0f, 100, 71, {50, 33, 250, 117}}, {90.0f, 90, 64, {60, 37, 240, 113}},
        {5.0f, 5, 4, {145, 73, 155, 77}},      {150.0f, 150, 106, {0, 12, 300, 138}},
        {4.5f, 4, 3, {146, 73, 154, 77}},  // halves round to the even neighbour
        {5.5f, 6, 4, {144, 72, 156, 78}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius);
        Screen screen = graphicsScreen();
        drawCirclePixels(screen, 150, 75, c.radius, FOREGROUND);
        const Box span = boundsOf(litPixels(screen));
        EXPECT_EQ(span.left, c.span.left);
        EXPECT_EQ(span.top, c.span.top);
        EXPECT_EQ(span.right, c.span.right);
        EXPECT_EQ(span.bottom, c.span.bottom);
        // Just past 45 degrees the position is 2L - r cos a, which rounds to L itself.
        EXPECT_EQ(arcPosition(0.7854f, c.rounded), c.eighth);
    }
}

// The hub, walked by hand: five steps of the eighth, vertical offsets scaled by 107/256 and
// rounded half up, so the rows 2 above and below the centre are flat runs of seven pixels.
TEST(GraphicsCircle, TheHubLightsExactlyTheMidpointWalksPixels) {
    Screen screen = graphicsScreen();
    drawCirclePixels(screen, 150, 75, 5.0f, FOREGROUND);
    // Five steps out is row 2, since 5 * 107/256 = 2.09, and four steps out is 1.67, which also
    // rounds to 2. Three steps out gives 1.25 and row 1. The outermost two offsets therefore share
    // the top and bottom rows.
    const char* const rows[] = {
        // x 145 to 155
        "..#######..",  // y 73
        "##.......##",  // y 74
        "#.........#",  // y 75
        "##.......##",  // y 76
        "..#######..",  // y 77
    };
    PixelSet expected;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 11; ++column) {
            if (rows[row][column] == '#') {
                expected.insert({145 + column, 73 + row});
            }
        }
    }
    EXPECT_EQ(litPixels(screen), expected);
}

TEST(GraphicsCircle, RadiusZeroIsTheCentreAndNegativeOrHugeRadiiDrawNothing) {
    Screen screen = graphicsScreen();
    drawCirclePixels(screen, 10, 10, 0.0f, FOREGROUND);
    EXPECT_EQ(litPixels(screen), (PixelSet{{10, 10}}));

    // NaN needs its own case because ordinary comparisons with it are false, so a test such as
    // radius < 0 does not catch it. The arc is asked for radius lines by its negative angles, and
    // those must not appear either.
    for (float radius : {-3.0f, 1e30f, std::numeric_limits<float>::quiet_NaN()}) {
        Screen other = graphicsScreen();
        drawCirclePixels(other, 320, 100, radius, FOREGROUND);
        drawArcPixels(other, 320, 100, radius, -1.0f, -2.0f, FOREGROUND);
        EXPECT_TRUE(litPixels(other).empty()) << "radius " << radius;
    }
}

TEST(GraphicsCircle, CirclePartlyOffTheScreenKeepsItsVisiblePoints) {
    Screen whole = graphicsScreen();
    drawCirclePixels(whole, 320, 100, 60.0f, FOREGROUND);
    Screen clipped = graphicsScreen();
    drawCirclePixels(clipped, 20, 5, 60.0f, FOREGROUND);
    // The same circle moved by (-300, -95): its on-screen points are the moved ones.
    PixelSet expected;
    // The whole circle spans x 260 to 380 and y 75 to 125, so after the move it can cross the left
    // and top edges but not the right or bottom ones; two checks are enough.
    for (const auto& [x, y] : litPixels(whole)) {
        if (x - 300 >= 0 && y - 95 >= 0) {
            expected.insert({x - 300, y - 95});
        }
    }
    EXPECT_EQ(litPixels(clipped), expected);
}

TEST(GraphicsArc, AnglesBecomeArcPositions) {
    struct Case {
        float angle;
        int r;
        int position;
    };
    // Positions count along the rim from 3 o'clock, L to each eighth, and the sign of the angle is
    // ignored. With r = 100 and L = 71, angle 0.5 gives 100 sin 0.5 = 47.9, so 48. Past 45 degrees
    // the cosine is used: angle 1 gives 142 - 54.0, so 88.
    const Case cases[] = {
        {-0.1f, 100, 10},
        {-0.5f, 100, 48},
        {-1.0f, 100, 88},
        {-6.0f, 100, 540},
        {0.1f, 100, 10},
        {1.7f, 150, 231},
        {4.5f, 150, 604},
        {0.0f, 100, 0},
        {-0.0f, 100, 0},
        // Far beyond a full turn: past every position of the walk (8L = 568), without overflow.
        {100.0f, 100, 569},
        {std::numeric_limits<float>::infinity(), 100, 569},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(arcPosition(c.angle, c.r), c.position) << "angle " << c.angle << " r " << c.r;
    }
}

TEST(GraphicsArc, TableOutlineRunsFromTopEdgeOverTheLeftEdgeToTheBottom) {
    Screen screen = graphicsScreen();
    drawArcPixels(screen, 150, 75, 150.0f, 1.7f, 4.5f, 1);
    const PixelSet arc = litPixels(screen);
    // The start, angle 1.7, is 19 pixels left of the centre and 62 rows above it; the end, angle
    // 4.5, is 32 left and 61 below. The pixel just right of the end must stay dark, which shows
    // that the arc stops there.
    EXPECT_TRUE(arc.contains({131, 13}));
    EXPECT_TRUE(arc.contains({0, 75}));
    EXPECT_TRUE(arc.contains({118, 136}));
    EXPECT_FALSE(arc.contains({119, 136}));
    const Box span = boundsOf(arc);
    EXPECT_EQ(span.top, 13);
    EXPECT_EQ(span.bottom, 136);
    EXPECT_EQ(span.left, 0);
    EXPECT_EQ(span.right, 131);  // no radius line towards the centre
    for (const auto& [x, y] : arc) {
        if (y == 13) {
            EXPECT_LE(x, 131);
        }
        if (y == 136) {
            EXPECT_LE(x, 118);
        }
    }
}

// The wheel's spokes: seven wedges whose negative angles each ask for a radius line.
constexpr std::pair<float, float> WEDGES[] = {{-0.1f, -0.5f}, {-1.0f, -1.5f}, {-2.0f, -2.5f},
                                              {-3.0f, -3.5f}, {-4.0f, -4.5f}, {-5.0f, -5.5f},
                                              {-5.5f, -6.0f}};
// The rim pixel for each wedge angle, in the order of the angles. There are thirteen for fourteen
// angles because the last two wedges share -5.5.
constexpr Pixel SPOKE_ENDS[] = {{249, 71},  {238, 55},  {204, 40}, {157, 33}, {108, 37},
                                {70, 50},   {51, 69},   {56, 90},  {85, 107}, {129, 116},
                                {178, 115}, {221, 104}, {246, 87}};

TEST(GraphicsArc, SpokesRunFromTheirRimPixelsToTheCentre) {
    Screen screen = graphicsScreen();
    for (const auto& [start, end] : WEDGES) {
        drawArcPixels(screen, 150, 75, 100.0f, start, end, 1);
    }
    const PixelSet picture = litPixels(screen);

    Screen rim = graphicsScreen();
    drawCirclePixels(rim, 150, 75, 100.0f, 1);
    const PixelSet rimPixels = litPixels(rim);

    PixelSet spokes;
    for (const auto& [x, y] : SPOKE_ENDS) {
        SCOPED_TRACE(testing::Message() << "spoke end " << x << "," << y);
        EXPECT_TRUE(rimPixels.contains({x, y}));
        const PixelSet spoke = linePixels(x, y, 150, 75);
        EXPECT_TRUE(contains(picture, spoke));
        spokes.insert(spoke.begin(), spoke.end());
    }
    // Everything else drawn is rim.
    EXPECT_TRUE(contains(rimPixels, difference(picture, spokes)));
}

TEST(GraphicsArc, PositiveAnglesDrawTheSameRimWithoutRadiusLines) {
    Screen plain = graphicsScreen();
    drawArcPixels(plain, 150, 75, 100.0f, 0.1f, 0.5f, 1);
    Screen spoked = graphicsScreen();
    drawArcPixels(spoked, 150, 75, 100.0f, -0.1f, -0.5f, 1);
    const PixelSet rim = litPixels(plain);
    const PixelSet withLines = litPixels(spoked);

    Screen circle = graphicsScreen();
    drawCirclePixels(circle, 150, 75, 100.0f, 1);
    EXPECT_TRUE(contains(litPixels(circle), rim));
    EXPECT_FALSE(rim.contains({150, 75}));
    EXPECT_TRUE(contains(withLines, rim));

    PixelSet lines = linePixels(249, 71, 150, 75);
    const PixelSet second = linePixels(238, 55, 150, 75);
    lines.insert(second.begin(), second.end());
    // A radius line can cover rim pixels at its outer end, so the rim is taken out of both sides
    // before comparing.
    EXPECT_EQ(difference(withLines, rim), difference(lines, rim));
    // The rim between positions 10 and 48 runs from the first spoke's end to the second's.
    const Box span = boundsOf(rim);
    EXPECT_EQ(span.right, 249);
    EXPECT_EQ(span.top, 55);
}

TEST(GraphicsArc, ArcWithEndBelowStartRunsThroughThreeOClock) {
    Screen screen = graphicsScreen();
    // Start 6.0 is position 540 of 568 and end 0.1 is position 10, so the arc must wrap past 0
    // instead of being empty or running the long way back.
    drawArcPixels(screen, 150, 75, 100.0f, 6.0f, 0.1f, 1);
    const PixelSet arc = litPixels(screen);
    EXPECT_TRUE(arc.contains({250, 75}));  // 3 o'clock
    EXPECT_TRUE(arc.contains({249, 71}));
    EXPECT_TRUE(arc.contains({246, 87}));
    const Box span = boundsOf(arc);
    EXPECT_GE(span.left, 240);
    EXPECT_EQ(span.top, 71);
    EXPECT_EQ(span.bottom, 87);
}

TEST(GraphicsArc, ARadiusLineStartsAtTheFirstPointOfItsPositionAndLaterOnesAreLeftOut) {
    struct Case {
        float angle;
        Pixel rimPixel;
    };
    const Case cases[] = {
        {-1.0f, {204, 40}},
        // Position 71 is reached twice on this rim, at (220, 45) and then at (221, 46).
        {-0.7854f, {220, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        // Both ends, only the start or only the end ask for it.
        const std::pair<float, float> ends[] = {
            {c.angle, c.angle}, {c.angle, -c.angle}, {-c.angle, c.angle}};
        for (const auto& [start, end] : ends) {
            SCOPED_TRACE(testing::Message() << "from " << start << " to " << end);
            Screen screen = graphicsScreen();
            drawArcPixels(screen, 150, 75, 100.0f, start, end, 1);
            // Start and end share one position, so the rim shrinks to the point where the line
            // begins and the whole picture must equal that line. The second point of position 71,
            // (221, 46), lies outside the line and would show up as an extra pixel.
            EXPECT_EQ(litPixels(screen), linePixels(c.rimPixel.first, c.rimPixel.second, 150, 75));
        }
    }
}

TEST(GraphicsErase, FiguresRedrawnInBackgroundLeaveOnlyTheOthers) {
    struct Figure {
        const char* name;
        void (*draw)(Screen&, int colour);
    };
    const Figure figures[] = {
        {"circle", [](Screen& s, int colour) { drawCirclePixels(s, 150, 75, 100.0f, colour); }},
        {"spoked arc",
         [](Screen& s, int colour) { drawArcPixels(s, 150, 75, 100.0f, -2.0f, -2.5f, colour); }},
        {"line", [](Screen& s, int colour) { drawLinePixels(s, 10, 190, 630, 5, colour); }},
        {"box", [](Screen& s, int colour) { drawBoxPixels(s, 60, 40, 400, 130, colour); }},
    };
    // Background figures that the erased one partly covers.
    auto drawOthers = [](Screen& s) {
        drawCirclePixels(s, 150, 75, 90.0f, 1);
        drawBoxPixels(s, 275, 62, 600, 87, 1);
        drawLinePixels(s, 0, 75, 639, 75, 1);
    };
    for (const Figure& figure : figures) {
        SCOPED_TRACE(figure.name);
        Screen alone = graphicsScreen();
        figure.draw(alone, 1);
        const PixelSet own = litPixels(alone);
        Screen others = graphicsScreen();
        drawOthers(others);
        // Erasing does not bring back what lay underneath: pixels shared with the other figures go
        // dark too, so they are taken out of the expected set.
        const PixelSet expected = difference(litPixels(others), own);

        Screen screen = graphicsScreen();
        drawOthers(screen);
        figure.draw(screen, 1);
        figure.draw(screen, 0);
        EXPECT_EQ(litPixels(screen), expected);
    }
}

TEST(GraphicsConsole, EnteringGraphicsBlanksOnceAndThenLeavesThePicture) {
    ScriptedPlatform platform;
    Console console(platform);
    // The text screen has no pixels: a figure asked for there leaves nothing behind.
    console.drawLine({0, 0}, {639, 199});
    console.drawCircle({320, 100}, 50.0f);
    console.locate(12, 30);
    console.printText("on the text screen", NO_LINE_END);
    console.enterGraphicsMode();
    EXPECT_EQ(console.screen().mode(), Screen::Mode::Graphics);
    EXPECT_TRUE(litPixels(console.screen()).empty());
    EXPECT_EQ(console.screen().cell(12, 30).code, ' ');  // the text is gone with the pixels
    EXPECT_EQ(console.screen().cursorRow(), 1);
    EXPECT_EQ(console.screen().cursorColumn(), 1);

    console.drawBox({10, 10}, {20, 20});
    console.drawArc({150, 75}, 100.0f, -0.1f, -0.5f);
    console.locate(20, 5);
    console.printText("kept", NO_LINE_END);
    const PixelSet picture = litPixels(console.screen());
    ASSERT_FALSE(picture.empty());
    // A second switch while already in graphics mode must change nothing. The cursor stays after
    // the four letters of the text, at column 5 + 4 = 9.
    console.enterGraphicsMode();
    EXPECT_EQ(litPixels(console.screen()), picture);
    EXPECT_EQ(console.screen().cell(20, 5).code, 'k');
    EXPECT_EQ(console.screen().cursorRow(), 20);
    EXPECT_EQ(console.screen().cursorColumn(), 9);
}

// The key legend switched on at a prompt of the text screen still owns row 25 after the switch,
// as it does after a clear: drawn there, with the rest of the bitmap dark.
TEST(GraphicsConsole, TheKeyLegendShownOnTheTextScreenIsDrawnOnTheGraphicsScreen) {
    ScriptedPlatform platform;
    // The keys are queued before input is asked for: the first turns the legend on during the
    // prompt and ENTER then ends the input.
    platform.queueKey(Key::character(20));  // Ctrl+T
    platform.queueKey(Key::character(ENTER));
    Console console(platform);
    console.inputText("HOW MANY ");
    ASSERT_TRUE(console.screen().legendShown());
    console.enterGraphicsMode();

    const Screen& screen = console.screen();
    EXPECT_TRUE(screen.legendShown());
    // Each key's field is 8 columns wide, so key n starts at column 8 * (n - 1) + 1: key 9 at 65
    // and key 10 at 73.
    const std::pair<int, const char*> fields[] = {{1, "1"}, {9, "2"}, {65, "9"}, {73, "10"}};
    for (const auto& [column, label] : fields) {
        for (int i = 0; label[i] != '\0'; ++i) {
            EXPECT_EQ(screen.cell(25, column + i).code, static_cast<std::uint8_t>(label[i]))
                << column;
            EXPECT_EQ(screen.cellPixels(25, column + i), glyphOf(screen.cell(25, column + i).code));
        }
    }
    for (const auto& [x, y] : litPixels(screen)) {
        // Row 25 begins at y 24 * 8 = 192, so a lit pixel above that would not belong to the
        // legend.
        ASSERT_GE(y, 192) << x << "," << y;
    }
}

TEST(GraphicsConsole, FiguresDefaultToTheForegroundAndColourZeroErases) {
    ScriptedPlatform platform;
    Console console(platform);
    console.enterGraphicsMode();
    console.drawCircle({150, 75}, 5.0f);
    Screen expected = graphicsScreen();
    drawCirclePixels(expected, 150, 75, 5.0f, 1);
    EXPECT_EQ(litPixels(console.screen()), litPixels(expected));
    console.drawCircle({150, 75}, 5.0f, BACKGROUND);
    EXPECT_TRUE(litPixels(console.screen()).empty());
}

TEST(GraphicsText, ABlankPrintedOverAFigureErasesItsCellOnly) {
    Screen screen = graphicsScreen();
    drawBoxPixels(screen, 0, 0, 23, 15, 1);  // across cells (1,1) to (2,3)
    drawLinePixels(screen, 0, 4, 23, 4, 1);
    screen.writeCell(1, 2, ' ');  // pixels x 8-15, y 0-7
    for (int y = 0; y < 8; ++y) {
        for (int x = 8; x < 16; ++x) {
            EXPECT_FALSE(screen.pixel(x, y)) << x << "," << y;
        }
    }
    // The neighbours on each side of the cell, at x 7 and 16, keep the top edge of the box and the
    // line; (8, 15) is the box's bottom edge in the cell below.
    EXPECT_TRUE(screen.pixel(7, 0));
    EXPECT_TRUE(screen.pixel(16, 0));
    EXPECT_TRUE(screen.pixel(7, 4));
    EXPECT_TRUE(screen.pixel(16, 4));
    EXPECT_TRUE(screen.pixel(8, 15));
}

}  // namespace
}  // namespace monozero
