#include "table/WheelSpin.h"

namespace monozero {
namespace {

void drawTurnedWedges(Console& console, int colour) {
    for (const Wedge& wedge : TURNED_WEDGES) {
        console.drawArc(WHEEL_CENTRE, OUTER_RIM_RADIUS, wedge.start, wedge.end, colour);
    }
}

void drawRims(Console& console, int colour) {
    console.drawCircle(WHEEL_CENTRE, OUTER_RIM_RADIUS, colour);
    console.drawCircle(WHEEL_CENTRE, INNER_RIM_RADIUS, colour);
}

}  // namespace

void spinWheel(Console& console, const GameState& /*game*/) {
    console.pause(SPIN_PAUSE);
    for (int pass = 0; pass < SPIN_PASSES; ++pass) {
        // A pass lights the turned spokes and then blanks the rims. Run over its own result it
        // changes no pixel, so every later pass would leave exactly the first one's picture:
        // only the first draws, and the spin costs one pass of figures instead of ten.
        if (pass == 0) {
            drawTurnedWedges(console, FOREGROUND);
            drawRims(console, BACKGROUND);
        }
        // Each pass must reach the display, or a back end that shows the screen only when told
        // would show the wheel just once, after the spin.
        console.showFrame(PASS_HOLD);
    }
    drawTurnedWedges(console, BACKGROUND);
    drawRims(console, FOREGROUND);
}

}  // namespace monozero
