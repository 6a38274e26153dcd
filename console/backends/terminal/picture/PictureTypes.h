#pragma once

#include <cstdint>

namespace monozero {

// The value types that the picture's questions, answers and encoders share.

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A character cell's size in screen pixels.
struct CellSize {
    int width = 0;
    int height = 0;
    bool operator==(const CellSize&) const = default;
};

// The colours of a picture: lit pixels in the terminal's foreground, dark ones in its
// background.
struct PictureColours {
    Rgb lit{255, 255, 255};
    Rgb dark{0, 0, 0};
    bool operator==(const PictureColours&) const = default;
};

}  // namespace monozero
