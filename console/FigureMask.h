#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace monozero {

class Screen;

// The pixels of one figure as the bitmap bytes they touch, each with the bits it covers. A
// figure is one colour throughout, so drawing it is lighting or clearing exactly these bits,
// in any order; the walk that finds them need not run again.
class FigureMask {
  public:
    struct Byte {
        std::uint16_t offset;  // into the bitmap, as Screen::bitmap() lays it out
        std::uint8_t bits;
    };

    // Takes the place of a screen for the figure walks: records the pixel, whatever the colour.
    void setPixel(int x, int y, bool lit);
    // Merges the recorded pixels into one entry per byte; call once, after the walk.
    void finish();

    std::span<const Byte> bytes() const { return bytes_; }
    void drawOn(Screen& screen, int colour) const;

  private:
    std::vector<Byte> bytes_;
};

}  // namespace monozero
