#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/screen/Screen.h"

namespace monozero {

class FigureRecorder;

// The pixels of one figure as the bitmap bytes they touch, each with the bits it covers. A
// figure is one colour throughout, so drawing it is lighting or clearing exactly these bits,
// in any order; the walk that found them need not run again.
class FigureMask {
  public:
    struct Byte {
        std::uint16_t offset;  // into the bitmap, as Screen::bitmap() lays it out
        std::uint8_t bits;
    };

    void drawOn(Screen& screen, int colour) const;

  private:
    friend class FigureRecorder;
    std::vector<Byte> bytes_;
};

// Takes the place of a screen while one figure is walked, and hands over its pixels in bitmap
// order. It is left blank after each figure, so one recorder serves them all without clearing
// a whole bitmap each time.
class FigureRecorder {
  public:
    // Coordinates must lie on the bitmap; the figure walks clip before they set a pixel.
    // Inline: a figure sets hundreds of pixels, and a call per pixel would dominate.
    void setPixel(int x, int y, bool /*lit*/) {
        const int column = x / 8;
        bytes_[static_cast<std::size_t>(y * Screen::BITMAP_ROW_BYTES + column)] |=
            static_cast<std::uint8_t>(0x80U >> (x % 8));
        firstColumn_ = std::min(firstColumn_, column);
        lastColumn_ = std::max(lastColumn_, column);
        firstRow_ = std::min(firstRow_, y);
        lastRow_ = std::max(lastRow_, y);
    }
    FigureMask take();

  private:
    static constexpr std::size_t BYTES = Screen::BITMAP_ROW_BYTES * Screen::HEIGHT;
    std::array<std::uint8_t, BYTES> bytes_{};
    // The box of bytes touched so far, in byte columns and pixel rows: only it is read back.
    int firstColumn_ = Screen::BITMAP_ROW_BYTES;
    int lastColumn_ = -1;
    int firstRow_ = Screen::HEIGHT;
    int lastRow_ = -1;
};

}  // namespace monozero
