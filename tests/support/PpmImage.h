#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace monozero::test {

// A picture of 8-bit RGB samples, row by row from the top left, as screenshots are read.
struct PpmImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // The three samples of pixel (x, y).
    const std::uint8_t* at(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    3];
    }
    // Pixel (x, y) as 0xRRGGBB.
    std::uint32_t colourAt(int x, int y) const {
        const std::uint8_t* sample = at(x, y);
        return static_cast<std::uint32_t>(sample[0] << 16 | sample[1] << 8 | sample[2]);
    }
};

// A binary PPM (P6) with 8-bit samples, comments allowed in its header, as ImageMagick and xwd
// converters write it; nothing when the file cannot be read or is not one.
inline std::optional<PpmImage> readPpm(const char* path) {
    std::ifstream file(path, std::ios::binary);
    const std::string data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::size_t at = 0;
    const auto skipSpaceAndComments = [&] {
        while (at < data.size()) {
            if (data[at] == '#') {
                while (at < data.size() && data[at] != '\n') {
                    ++at;
                }
            } else if (data[at] == ' ' || data[at] == '\t' || data[at] == '\n' ||
                       data[at] == '\r') {
                ++at;
            } else {
                break;
            }
        }
    };
    const auto number = [&]() -> int {
        skipSpaceAndComments();
        int value = 0;
        bool any = false;
        while (at < data.size() && data[at] >= '0' && data[at] <= '9' && value < 100000) {
            value = value * 10 + (data[at] - '0');
            ++at;
            any = true;
        }
        return any ? value : -1;
    };
    if (data.size() < 2 || data[0] != 'P' || data[1] != '6') {
        return std::nullopt;
    }
    at = 2;
    PpmImage image;
    image.width = number();
    image.height = number();
    const int maximum = number();
    if (image.width <= 0 || image.height <= 0 || maximum != 255 || at >= data.size()) {
        return std::nullopt;
    }
    ++at;  // the one blank after the header
    const std::size_t bytes =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3;
    if (data.size() - at < bytes) {
        return std::nullopt;
    }
    image.rgb.assign(data.begin() + static_cast<std::ptrdiff_t>(at),
                     data.begin() + static_cast<std::ptrdiff_t>(at + bytes));
    return image;
}

}  // namespace monozero::test
