#pragma once

namespace monozero {

// Fitting the 640x200 picture into a window. The display it imitates is 4:3 with pixels 2.4
// times as tall as wide, so the picture is shown in a 4:3 rectangle, never stretched to the
// window. To stay crisp it is first enlarged by whole factors (each pixel an exact block), and
// only the small rest of the way is left to smooth scaling.

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct PictureFit {
    PixelRect viewport;   // the largest 4:3 rectangle in the window, centred; the rest is bars
    int wholeScaleX = 1;  // each picture pixel becomes wholeScaleX x wholeScaleY pixels
    int wholeScaleY = 1;  // before the smooth step to the viewport
    bool operator==(const PictureFit&) const = default;

    PixelSize enlargedSize() const;
};

// The fit for a window whose drawable area is `window` pixels. `largestTexture` limits the
// enlarged picture (a dimension of 0 means no limit). The whole factors are the largest that do
// not exceed the viewport, at least 1. An empty window gives an empty viewport.
PictureFit fitPicture(PixelSize window, PixelSize largestTexture = {});

// The window's size at start: 1280x960 (twice the 640x480 of the imitated display), or the
// largest 4:3 size that fits in `usable` when that is smaller. An unknown (empty) usable area
// gives 1280x960.
PixelSize initialWindowSize(PixelSize usable);

}  // namespace monozero
