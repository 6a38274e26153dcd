/*
 * Each source row is widened once into the first of its output rows, and that finished row is then
 * copied down for the remaining factorY - 1.
 */
#include "console/backends/window/WholeScale.h"

#include <algorithm>

namespace monozero {

void enlargeByWholeFactors(ConstFrameView frame, int factorX, int factorY,
                           std::span<std::uint32_t> enlarged) {
    if (factorX < 1 || factorY < 1) {
        return;
    }
    const auto width = static_cast<std::size_t>(FRAME_WIDTH) * static_cast<std::size_t>(factorX);
    const auto height = static_cast<std::size_t>(FRAME_HEIGHT) * static_cast<std::size_t>(factorY);
    if (enlarged.size() != width * height) {
        return;
    }
    for (std::size_t y = 0; y < FRAME_HEIGHT; ++y) {
        // With factors 2 and 4 a row is 1280 pixels wide, so source row 1 starts at 1 * 4 * 1280 =
        // 5120 and fills output rows 4 to 7.
        const std::size_t firstRowStart = y * static_cast<std::size_t>(factorY) * width;
        const auto firstRow = enlarged.subspan(firstRowStart, width);
        auto out = firstRow.begin();
        for (const std::uint32_t pixel : frame.subspan(y * FRAME_WIDTH, FRAME_WIDTH)) {
            out = std::fill_n(out, factorX, pixel);
        }
        for (std::size_t copy = 1; copy < static_cast<std::size_t>(factorY); ++copy) {
            std::ranges::copy(firstRow, enlarged.subspan(firstRowStart + copy * width).begin());
        }
    }
}

}  // namespace monozero
