#include "console/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace monozero {

namespace {

// 1/sqrt(2) and 4/pi as the single-precision values the figures are defined with.
constexpr float INVERSE_ROOT_TWO = 0.70710677f;
constexpr float FOUR_OVER_PI = 1.2732395f;

// Radii beyond this draw nothing: the walk is linear in the radius, and nothing this large can
// be meant for a 640x200 screen.
constexpr std::int64_t MAX_RADIUS = 1 << 20;

// Rounds to the nearest integer with halves to the even neighbour, independent of the
// floating-point environment's rounding mode.
double roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) {
        return floor + 1.0;
    }
    if (fraction < 0.5) {
        return floor;
    }
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

bool insideBitmap(std::int64_t x, std::int64_t y) {
    return x >= 0 && x < Screen::WIDTH && y >= 0 && y < Screen::HEIGHT;
}

// Points of a figure may lie anywhere in 64-bit space; only those on the bitmap are set.
void plot(Screen& screen, std::int64_t x, std::int64_t y, bool lit) {
    if (insideBitmap(x, y)) {
        screen.setPixel(static_cast<int>(x), static_cast<int>(y), lit);
    }
}

std::int64_t scaleVertically(std::int64_t offset) {
    return (ASPECT_NUMERATOR * offset + 128) / 256;
}

// The part [first, last] of 0..count-1 whose coordinate start + direction * k lies in
// [0, limit). Empty when first > last.
struct StepRange {
    std::int64_t first;
    std::int64_t last;
};

StepRange stepsInside(std::int64_t start, int direction, std::int64_t count, std::int64_t limit) {
    std::int64_t first = 0;
    std::int64_t last = count - 1;
    if (direction > 0) {
        first = std::max(first, -start);
        last = std::min(last, limit - 1 - start);
    } else {
        first = std::max(first, start - (limit - 1));
        last = std::min(last, start);
    }
    return {first, last};
}

// The sloped line from its left end (x0, y0): `major` + 1 pixels, one per step along the major
// axis, with the minor coordinate of step k at floor(k * minor / major + 3/4). Only the steps
// whose major coordinate lies on the bitmap are walked, so a line reaching far outside costs no
// more than one across the screen; the error term is set up for the first of them from that
// closed form.
void drawSlopedLine(Screen& screen, std::int64_t x0, std::int64_t y0, std::int64_t dx,
                    std::int64_t dy, int yDirection, bool lit) {
    const bool steep = dy >= dx;
    const std::int64_t major = steep ? dy : dx;
    const std::int64_t minor = steep ? dx : dy;
    const StepRange steps = steep ? stepsInside(y0, yDirection, major + 1, Screen::HEIGHT)
                                  : stepsInside(x0, 1, major + 1, Screen::WIDTH);
    if (steps.first > steps.last) {
        return;
    }

    // minor offset at the first step; k * minor can exceed 63 bits' worth of headroom only
    // after the division, so split it into quotient and remainder first.
    const auto product =
        static_cast<std::uint64_t>(steps.first) * static_cast<std::uint64_t>(minor);
    const auto quotient = static_cast<std::int64_t>(product / static_cast<std::uint64_t>(major));
    const auto remainder = static_cast<std::int64_t>(product % static_cast<std::uint64_t>(major));
    const std::int64_t carry = (4 * remainder + 3 * major) / (4 * major);
    std::int64_t minorOffset = quotient + carry;
    // The error term after a pixel at step k: 4 * (minor * (k + 1) - major * m) - major.
    std::int64_t error = 4 * (remainder - major * carry + minor) - major;

    for (std::int64_t k = steps.first; k <= steps.last; ++k) {
        const std::int64_t majorOffset = k;
        const std::int64_t x = x0 + (steep ? minorOffset : majorOffset);
        const std::int64_t y = y0 + yDirection * (steep ? majorOffset : minorOffset);
        plot(screen, x, y, lit);
        if (error >= 0) {
            ++minorOffset;
            error += 4 * (minor - major);
        } else {
            error += 4 * minor;
        }
    }
}

void drawLine64(Screen& screen, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                bool lit) {
    if (y1 == y2) {
        if (y1 < 0 || y1 >= Screen::HEIGHT) {
            return;
        }
        const std::int64_t left = std::max<std::int64_t>(std::min(x1, x2), 0);
        const std::int64_t right = std::min<std::int64_t>(std::max(x1, x2), Screen::WIDTH - 1);
        for (std::int64_t x = left; x <= right; ++x) {
            screen.setPixel(static_cast<int>(x), static_cast<int>(y1), lit);
        }
        return;
    }
    if (x1 == x2) {
        if (x1 < 0 || x1 >= Screen::WIDTH) {
            return;
        }
        const std::int64_t top = std::max<std::int64_t>(std::min(y1, y2), 0);
        const std::int64_t bottom = std::min<std::int64_t>(std::max(y1, y2), Screen::HEIGHT - 1);
        for (std::int64_t y = top; y <= bottom; ++y) {
            screen.setPixel(static_cast<int>(x1), static_cast<int>(y), lit);
        }
        return;
    }
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    drawSlopedLine(screen, x1, y1, x2 - x1, std::abs(y2 - y1), y2 > y1 ? 1 : -1, lit);
}

// The radius as the figures use it, or -1 when nothing is to be drawn.
std::int64_t roundedRadius(float radius) {
    if (!(radius >= 0.0f) || radius > static_cast<float>(MAX_RADIUS)) {
        return -1;
    }
    return static_cast<std::int64_t>(roundHalfEven(radius));
}

std::int64_t eighthLength(std::int64_t r) {
    return static_cast<std::int64_t>(
        roundHalfEven(static_cast<double>(r) * static_cast<double>(INVERSE_ROOT_TWO)));
}

// Whether any pixel of a circle's box lies on the bitmap; a figure entirely off the screen is
// not walked at all. Radius lines lie inside the box too.
bool boxTouchesBitmap(std::int64_t cx, std::int64_t cy, std::int64_t r) {
    const std::int64_t vertical = scaleVertically(r);
    return cx + r >= 0 && cx - r < Screen::WIDTH && cy + vertical >= 0 &&
           cy - vertical < Screen::HEIGHT;
}

// One point of the circle walk: its offsets from the centre and its arc position.
struct RimPoint {
    std::int64_t dx;
    std::int64_t dy;
    std::int64_t position;
};

// The midpoint walk over an eighth of the circle, handing the eight mirrored points of each
// step, in their fixed order, to `visit`. The order matters to arcs: the first point at an
// end's position is where its radius line starts.
template <typename Visit>
void walkCircle(std::int64_t r, Visit&& visit) {
    const std::int64_t eighth = eighthLength(r);
    std::int64_t x = 0;
    std::int64_t y = r;
    std::int64_t decision = 1 - r;
    while (true) {
        const std::int64_t ax = scaleVertically(x);
        const std::int64_t ay = scaleVertically(y);
        const RimPoint points[] = {
            {+y, -ax, x},
            {-x, -ay, 2 * eighth + x},
            {-y, +ax, 4 * eighth + x},
            {+x, +ay, 6 * eighth + x},
            {+x, -ay, 2 * eighth - x},
            {-y, -ax, 4 * eighth - x},
            {-x, +ay, 6 * eighth - x},
            {+y, +ax, 8 * eighth - x},
        };
        for (const RimPoint& point : points) {
            visit(point);
        }
        if (x >= y) {
            return;
        }
        if (decision < 0) {
            decision += 2 * x + 3;
        } else {
            decision += 2 * (x - y) + 5;
            --y;
        }
        ++x;
    }
}

// The arc position of |angle| on a circle of radius r, before the final rounding is clamped to
// the positions a walk can produce (so that absurd angles cannot overflow).
std::int64_t positionOf(float angle, std::int64_t r) {
    const double a = std::fabs(static_cast<double>(angle));
    const double eighthIndex = std::trunc(a * static_cast<double>(FOUR_OVER_PI));
    const std::int64_t eighth = eighthLength(r);
    const double highest = static_cast<double>(8 * eighth + 1);
    if (!(eighthIndex >= 0.0)) {
        return 0;
    }
    if (eighthIndex > 8.0) {
        return static_cast<std::int64_t>(highest);
    }
    const auto n = static_cast<int>(eighthIndex);
    const int q = (n + 1) / 2;
    const double t = q % 2 == 0 ? std::fabs(std::sin(a)) : std::fabs(std::cos(a));
    const double s = n % 2 == 0 ? 1.0 : -1.0;
    const double position =
        roundHalfEven(2.0 * q * static_cast<double>(eighth) + s * static_cast<double>(r) * t);
    return static_cast<std::int64_t>(std::clamp(position, 0.0, highest));
}

}  // namespace

void drawLinePixels(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
    drawLine64(screen, x1, y1, x2, y2, colour != 0);
}

void drawBoxPixels(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
    drawLinePixels(screen, x1, y2, x2, y2, colour);
    drawLinePixels(screen, x1, y1, x2, y1, colour);
    drawLinePixels(screen, x2, y1, x2, y2, colour);
    drawLinePixels(screen, x1, y1, x1, y2, colour);
}

void drawCirclePixels(Screen& screen, int cx, int cy, float radius, int colour) {
    const std::int64_t r = roundedRadius(radius);
    if (r < 0 || !boxTouchesBitmap(cx, cy, r)) {
        return;
    }
    const bool lit = colour != 0;
    walkCircle(r, [&](const RimPoint& point) { plot(screen, cx + point.dx, cy + point.dy, lit); });
}

void drawArcPixels(Screen& screen, int cx, int cy, float radius, float start, float end,
                   int colour) {
    const std::int64_t r = roundedRadius(radius);
    if (r < 0 || !boxTouchesBitmap(cx, cy, r)) {
        return;
    }
    const bool lit = colour != 0;
    const std::int64_t startPosition = positionOf(start, r);
    const std::int64_t endPosition = positionOf(end, r);
    const bool throughThreeOClock = endPosition < startPosition;
    // An end that asks for a radius line and has not had it yet. When both ends share one
    // position, the one line drawn there serves both.
    bool startLinePending = start < 0.0f;
    bool endLinePending = end < 0.0f;
    const bool startAsksLine = startLinePending;
    const bool endAsksLine = endLinePending;

    walkCircle(r, [&](const RimPoint& point) {
        const std::int64_t p = point.position;
        const bool inside = throughThreeOClock ? (p >= startPosition || p <= endPosition)
                                               : (p >= startPosition && p <= endPosition);
        if (!inside) {
            return;
        }
        const bool atStartLine = startAsksLine && p == startPosition;
        const bool atEndLine = endAsksLine && p == endPosition;
        const std::int64_t x = cx + point.dx;
        const std::int64_t y = cy + point.dy;
        if (!atStartLine && !atEndLine) {
            plot(screen, x, y, lit);
            return;
        }
        if ((atStartLine && startLinePending) || (atEndLine && endLinePending)) {
            drawLine64(screen, x, y, cx, cy, lit);
            if (atStartLine) {
                startLinePending = false;
            }
            if (atEndLine) {
                endLinePending = false;
            }
        }
        // Later points at a radius line's position are left out.
    });
}

int arcPosition(float angle, int r) {
    return static_cast<int>(positionOf(angle, std::min<std::int64_t>(std::max(r, 0), MAX_RADIUS)));
}

}  // namespace monozero
