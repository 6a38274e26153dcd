#include "console/Console.h"
#include "console/graphics/Graphics.h"
#include "console/private/Account.h"

namespace monozero {

// The figures draw only on the graphics screen. The text screen has no pixels to show them
// with, and drawing into the bitmap behind it would only surface later as stray pixels, so a
// figure asked for there draws nothing.

void Console::enterGraphicsMode() {
    if (screen_.mode() == Screen::Mode::Graphics) {
        return;
    }
    account_->screenClearing();
    screen_.enterGraphics();
    // The key legend is a setting of the screen, not text on it: switched on at a prompt of the
    // text screen, it goes on owning row 25 here, as it does after a clear.
    if (screen_.legendShown()) {
        writer_.setLegendShown(true);
    }
}

void Console::drawLine(Point from, Point to, int colour) {
    if (screen_.mode() == Screen::Mode::Graphics) {
        drawLinePixels(screen_, from.x, from.y, to.x, to.y, colour);
    }
}

void Console::drawBox(Point corner, Point opposite, int colour) {
    if (screen_.mode() == Screen::Mode::Graphics) {
        drawBoxPixels(screen_, corner.x, corner.y, opposite.x, opposite.y, colour);
    }
}

void Console::drawCircle(Point centre, float radius, int colour) {
    if (screen_.mode() == Screen::Mode::Graphics) {
        drawCirclePixels(screen_, centre.x, centre.y, radius, colour);
    }
}

void Console::drawArc(Point centre, float radius, float start, float end, int colour) {
    if (screen_.mode() == Screen::Mode::Graphics) {
        drawArcPixels(screen_, centre.x, centre.y, radius, start, end, colour);
    }
}

}  // namespace monozero
