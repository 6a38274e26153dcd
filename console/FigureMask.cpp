/*
 * Gathers a figure's pixels in a buffer laid out like the bitmap, then condenses the non-zero
 * bytes into a mask that can be drawn again and again, lit or cleared. Taking the mask also blanks
 * the recorder for the next figure.
 */
#include "console/FigureMask.h"

#include <algorithm>

#include "console/Screen.h"

namespace monozero {

void FigureMask::drawOn(Screen& screen, int colour) const {
    const bool lit = colour != 0;
    for (const Byte& byte : bytes_) {
        screen.setBitmapBits(byte.offset, byte.bits, lit);
    }
}

// The leftmost pixel is the high bit: x = 10 falls in column 1 as 0x20. Both coordinates must
// already lie on the screen.
void FigureRecorder::setPixel(int x, int y, bool /*lit*/) {
    const int column = x / 8;
    bytes_[static_cast<std::size_t>(y * Screen::BITMAP_ROW_BYTES + column)] |=
        static_cast<std::uint8_t>(0x80U >> (x % 8));
    firstColumn_ = std::min(firstColumn_, column);
    lastColumn_ = std::max(lastColumn_, column);
    firstRow_ = std::min(firstRow_, y);
    lastRow_ = std::max(lastRow_, y);
}

FigureMask FigureRecorder::take() {
    FigureMask mask;
    for (int row = firstRow_; row <= lastRow_; ++row) {
        for (int column = firstColumn_; column <= lastColumn_; ++column) {
            const auto offset = static_cast<std::size_t>(row * Screen::BITMAP_ROW_BYTES + column);
            if (bytes_[offset] != 0) {
                mask.bytes_.push_back({static_cast<std::uint16_t>(offset), bytes_[offset]});
                bytes_[offset] = 0;
            }
        }
    }
    // Bounds turned inside out let the next pixel set all four, and make an empty figure scan
    // nothing.
    firstColumn_ = Screen::BITMAP_ROW_BYTES;
    lastColumn_ = -1;
    firstRow_ = Screen::HEIGHT;
    lastRow_ = -1;
    return mask;
}

}  // namespace monozero
