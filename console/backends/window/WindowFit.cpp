/*
 * Works in integers throughout: the window is cut down to its largest 4:3 box, the box is centred,
 * and each axis gets its own whole factor from the box and the texture limit. The starting window
 * size goes through the same 4:3 cut.
 */
#include "console/backends/window/private/WindowFit.h"

#include <algorithm>

#include "console/platform/PixelFrame.h"

namespace monozero {

namespace {

constexpr PixelSize PREFERRED_WINDOW{1280, 960};

// The largest 4:3 size inside `area`.
PixelSize largestFourByThree(PixelSize area) {
    // Cross-multiplied to compare the shapes without dividing: 1920x1080 gives 5760 > 4320, so the
    // height decides and the box is 1440x1080.
    if (area.width * 3 <= area.height * 4) {
        return {area.width, area.width * 3 / 4};
    }
    return {area.height * 4 / 3, area.height};
}

int wholeFactor(int room, int pictureSize, int limit) {
    int factor = std::max(1, room / pictureSize);
    if (limit > 0) {
        // The outer max keeps the factor at 1 when the limit is smaller than the picture and the
        // division gives 0.
        factor = std::max(1, std::min(factor, limit / pictureSize));
    }
    return factor;
}

}  // namespace

PixelSize PictureFit::enlargedSize() const {
    return {FRAME_WIDTH * wholeScaleX, FRAME_HEIGHT * wholeScaleY};
}

PictureFit fitPicture(PixelSize window, PixelSize largestTexture) {
    if (window.width <= 0 || window.height <= 0) {
        return PictureFit{};
    }
    const PixelSize shown = largestFourByThree(window);
    PictureFit fit;
    fit.viewport = {(window.width - shown.width) / 2, (window.height - shown.height) / 2,
                    shown.width, shown.height};
    fit.wholeScaleX = wholeFactor(shown.width, FRAME_WIDTH, largestTexture.width);
    fit.wholeScaleY = wholeFactor(shown.height, FRAME_HEIGHT, largestTexture.height);
    return fit;
}

PixelSize initialWindowSize(PixelSize usable) {
    if (usable.width <= 0 || usable.height <= 0) {
        return PREFERRED_WINDOW;
    }
    return largestFourByThree({std::min(usable.width, PREFERRED_WINDOW.width),
                               std::min(usable.height, PREFERRED_WINDOW.height)});
}

}  // namespace monozero
