#pragma once

#include <array>
#include <cstdint>

namespace monozero {

// A 640x200 one-bit picture laid out as the graphics screen's: HEIGHT rows of ROW_BYTES bytes,
// the most significant bit leftmost, each 8x8 block of pixels under one text cell.
class Bitmap {
  public:
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 200;
    static constexpr int ROW_BYTES = WIDTH / 8;
    static constexpr int CELL_PIXELS = 8;
    using Bytes = std::array<std::uint8_t, ROW_BYTES * HEIGHT>;
    // The eight pixel rows under a cell, most significant bit leftmost.
    using CellRows = std::array<std::uint8_t, CELL_PIXELS>;

    // Pixels outside the bitmap read as dark, and setting them does nothing.
    bool pixel(int x, int y) const {
        if (!inside(x, y)) {
            return false;
        }
        return (bytes_[byteIndex(x, y)] & maskOf(x)) != 0;
    }
    void setPixel(int x, int y, bool lit) {
        // Inline: figures set hundreds of pixels each, and a call per pixel would dominate.
        if (!inside(x, y)) {
            return;
        }
        auto& byte = bytes_[byteIndex(x, y)];
        byte = lit ? static_cast<std::uint8_t>(byte | maskOf(x))
                   : static_cast<std::uint8_t>(byte & ~maskOf(x));
    }

    // The pixels under the cell at (row, column), rows 1 to 25 and columns 1 to 80.
    CellRows cellPixels(int row, int column) const;
    void setCellPixels(int row, int column, const CellRows& rows);

    const Bytes& bytes() const { return bytes_; }
    Bytes& bytes() { return bytes_; }

    bool operator==(const Bitmap&) const = default;

  private:
    static bool inside(int x, int y) { return x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT; }
    static std::size_t byteIndex(int x, int y) {
        return static_cast<std::size_t>(y * ROW_BYTES + x / 8);
    }
    static std::uint8_t maskOf(int x) { return static_cast<std::uint8_t>(0x80U >> (x % 8)); }
    static std::size_t cellByteIndex(int row, int column, int line) {
        return static_cast<std::size_t>(((row - 1) * CELL_PIXELS + line) * ROW_BYTES + column - 1);
    }

    Bytes bytes_{};
};

}  // namespace monozero
