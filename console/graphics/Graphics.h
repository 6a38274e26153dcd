#pragma once

#include "console/screen/Screen.h"

namespace monozero {

// The figures of the graphics screen, drawn straight into the Screen's bitmap with the exact
// pixel rules of this display: the quarter-pixel line rule, the midpoint circle flattened by
// 107/256, arcs by arc position with radius lines at negative angles, clipping to the bitmap.
// Colour 0 clears the figure's pixels, any other colour lights them.

inline constexpr int ASPECT_NUMERATOR = 107;  // vertical scale of circles, in units of 1/256

// A line between two points, both ends included; any coordinates are accepted.
void drawLinePixels(Screen& screen, int x1, int y1, int x2, int y2, int colour);
// The outline of the box with these opposite corners.
void drawBoxPixels(Screen& screen, int x1, int y1, int x2, int y2, int colour);
// A circle around (cx, cy); the radius is rounded half to even, and one that is negative, not a
// number or beyond the largest drawable radius draws nothing.
void drawCirclePixels(Screen& screen, int cx, int cy, float radius, int colour);
// The arc from `start` to `end` (radians, counter-clockwise from 3 o'clock; through 3 o'clock
// when the end lies before the start); a negative angle also draws its radius line.
void drawArcPixels(Screen& screen, int cx, int cy, float radius, float start, float end,
                   int colour);

// The arc position of an angle on a circle of (rounded) radius r, as drawArcPixels uses it.
int arcPosition(float angle, int r);

}  // namespace monozero
