#pragma once

#include <cmath>
#include <vector>

#include "console/Console.h"
#include "console/graphics/Graphics.h"
#include "console/screen/Font.h"
#include "console/screen/Screen.h"

namespace monozero::test {

// True when the cell's 64 pixels are exactly the glyph of the code it holds: the text is on the
// bitmap and nothing else is in the cell.
inline bool cellShowsItsGlyph(const Screen& screen, int row, int column) {
    return screen.cellPixels(row, column) == glyphOf(screen.cell(row, column).code);
}

// The pixels lit in one screen and not in the other, either way round.
inline std::vector<Point> differingPixels(const Screen& a, const Screen& b) {
    std::vector<Point> points;
    for (int y = 0; y < Screen::HEIGHT; ++y) {
        for (int x = 0; x < Screen::WIDTH; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                points.push_back({x, y});
            }
        }
    }
    return points;
}

inline std::vector<Point> litPixels(const Screen& screen) {
    std::vector<Point> points;
    for (int y = 0; y < Screen::HEIGHT; ++y) {
        for (int x = 0; x < Screen::WIDTH; ++x) {
            if (screen.pixel(x, y)) {
                points.push_back({x, y});
            }
        }
    }
    return points;
}

// The pixels of one circle alone, by the display's own circle rule.
inline std::vector<Point> circlePixels(Point centre, float radius) {
    Screen scratch;
    scratch.enterGraphics();
    drawCirclePixels(scratch, centre.x, centre.y, radius, FOREGROUND);
    return litPixels(scratch);
}

// How much of a spoke at `angle` (radians, counter-clockwise from 3 o'clock) of a wheel of
// horizontal radius `radius` shows: the steps along the middle part of the ray, clear of the
// hub and the rims, and how many of them find a lit pixel within one pixel of the ideal line.
// The tolerance allows for any line rule and for the rounding of the rim end, yet spokes a
// quarter radian apart do not reach into each other's window.
struct SpokeCoverage {
    int steps = 0;
    int lit = 0;
    bool whole() const { return steps > 0 && lit == steps; }
    bool none() const { return lit == 0; }
};

inline SpokeCoverage spokeCoverage(const Screen& screen, Point centre, float radius, double angle) {
    const double dx = radius * std::cos(angle);
    const double dy = -radius * ASPECT_NUMERATOR / 256.0 * std::sin(angle);
    const bool flat = std::abs(dx) >= std::abs(dy);
    const double major = flat ? dx : dy;
    const double minor = flat ? dy : dx;
    const int direction = major < 0 ? -1 : 1;
    SpokeCoverage coverage;
    const int first = static_cast<int>(std::ceil(std::abs(major) * 0.4));
    const int last = static_cast<int>(std::floor(std::abs(major) * 0.8));
    for (int step = first; step <= last; ++step) {
        const double along = static_cast<double>(step) * direction;
        const int across = static_cast<int>(std::lround(along * minor / major));
        bool found = false;
        for (int spread = -1; spread <= 1; ++spread) {
            const int m = static_cast<int>(along);
            const int n = across + spread;
            found = found || (flat ? screen.pixel(centre.x + m, centre.y + n)
                                   : screen.pixel(centre.x + n, centre.y + m));
        }
        ++coverage.steps;
        coverage.lit += found ? 1 : 0;
    }
    return coverage;
}

}  // namespace monozero::test
