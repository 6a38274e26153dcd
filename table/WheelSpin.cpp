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

void spinWheel(Console& console) {
    // The flicker is all figures: without these words a listener would hear nothing of it.
    const auto described = console.describe("The wheel spins");
    // The counted pause before the wheel turns: the table as drawn, held a moment.
    console.showFrame(SPIN_PAUSE);
    for (int pass = 0; pass < SPIN_PASSES; ++pass) {
        // Both halves of a pass are shown: from the second pass on the rim arcs between the
        // turned angles are lit only between these two pictures, and that flash is the spin.
        drawTurnedWedges(console, FOREGROUND);
        console.showFrame(FLASH_HOLD);
        drawRims(console, BACKGROUND);
        console.showFrame(FLASH_HOLD);
    }
    drawTurnedWedges(console, BACKGROUND);
    drawRims(console, FOREGROUND);
}

}  // namespace monozero
