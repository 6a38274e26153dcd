#pragma once

#include <cstdint>
#include <span>

#include "console/platform/PixelFrame.h"

namespace monozero {

// Enlarges the frame by whole factors: every pixel becomes a block of factorX x factorY
// identical pixels, so nothing is blurred. `enlarged` holds (640 factorX) x (200 factorY)
// pixels, row after row; factors below 1, or an `enlarged` of another size, leave it untouched.
void enlargeByWholeFactors(ConstFrameView frame, int factorX, int factorY,
                           std::span<std::uint32_t> enlarged);

}  // namespace monozero
