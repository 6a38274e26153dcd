#include "console/FigureMask.h"

#include <algorithm>

#include "console/Screen.h"

namespace monozero {

void FigureMask::setPixel(int x, int y, bool /*lit*/) {
    if (x < 0 || x >= Screen::WIDTH || y < 0 || y >= Screen::HEIGHT) {
        return;
    }
    bytes_.push_back({static_cast<std::uint16_t>(y * Screen::BITMAP_ROW_BYTES + x / 8),
                      static_cast<std::uint8_t>(0x80U >> (x % 8))});
}

void FigureMask::finish() {
    std::sort(bytes_.begin(), bytes_.end(),
              [](const Byte& a, const Byte& b) { return a.offset < b.offset; });
    std::vector<Byte> merged;
    for (const Byte& byte : bytes_) {
        if (!merged.empty() && merged.back().offset == byte.offset) {
            merged.back().bits = static_cast<std::uint8_t>(merged.back().bits | byte.bits);
        } else {
            merged.push_back(byte);
        }
    }
    merged.shrink_to_fit();
    bytes_ = std::move(merged);
}

void FigureMask::drawOn(Screen& screen, int colour) const {
    const bool lit = colour != 0;
    for (const Byte& byte : bytes_) {
        screen.setBitmapBits(byte.offset, byte.bits, lit);
    }
}

}  // namespace monozero
