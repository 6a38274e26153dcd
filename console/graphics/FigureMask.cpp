/*
 * Drains a recorded figure into a list of its non-zero bytes, which can then be applied to a
 * screen lit or cleared.
 */
#include "console/graphics/FigureMask.h"

#include "console/screen/Screen.h"

namespace monozero {

void FigureMask::drawOn(Screen& screen, int colour) const {
    const bool lit = colour != 0;
    for (const Byte& byte : bytes_) {
        screen.setBitmapBits(byte.offset, byte.bits, lit);
    }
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
    // The box is left inverted, so the next setPixel sets all four edges, and a take() with
    // nothing recorded runs no loop and returns an empty mask.
    firstColumn_ = Screen::BITMAP_ROW_BYTES;
    lastColumn_ = -1;
    firstRow_ = Screen::HEIGHT;
    lastRow_ = -1;
    return mask;
}

}  // namespace monozero
