#include "console/backends/scripted/Pbm.h"

#include <cstdint>
#include <fstream>

#include "console/screen/Font.h"

namespace monozero {

namespace {

// One byte of the picture: eight pixels of pixel row y, starting at column byte `column`.
std::uint8_t pictureByte(const Screen& screen, int y, int column) {
    if (screen.mode() == Screen::Mode::Graphics) {
        return screen.bitmap()[static_cast<std::size_t>(y * Screen::BITMAP_ROW_BYTES + column)];
    }
    const auto& cell = screen.cell(y / Screen::CELL_PIXELS + 1, column + 1);
    return glyphOf(cell.code)[static_cast<std::size_t>(y % Screen::CELL_PIXELS)];
}

}  // namespace

void writePbm(const Screen& screen, std::ostream& out) {
    out << "P4\n" << Screen::WIDTH << ' ' << Screen::HEIGHT << '\n';
    for (int y = 0; y < Screen::HEIGHT; ++y) {
        for (int column = 0; column < Screen::BITMAP_ROW_BYTES; ++column) {
            // In PBM a set bit is black, so the screen's lit pixels are the clear bits.
            out.put(static_cast<char>(~pictureByte(screen, y, column)));
        }
    }
}

bool savePbm(const Screen& screen, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    writePbm(screen, out);
    out.close();
    return static_cast<bool>(out);
}

}  // namespace monozero
