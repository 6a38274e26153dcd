// Checks the icons make_icon drew: each size of the theme is a square PNG of its size, and the
// small ones are lines, not a grey blur: few of their opaque pixels are halftones, and enough
// are lit for the wheel's rim and spokes to show.
//
//   icon_check ICON_DIR
//
// Prints each size's figures; exit status 0 when every size passes, 1 otherwise.
#include <array>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <png.h>

namespace {

struct SizeCase {
    int size = 0;
    bool small = false;  // drawn with the small sizes' pen
};
constexpr std::array CASES = {
    SizeCase{16, true},   SizeCase{22, true},   SizeCase{24, true},   SizeCase{32, true},
    SizeCase{48, false},  SizeCase{64, false},  SizeCase{128, false}, SizeCase{192, false},
    SizeCase{256, false}, SizeCase{512, false},
};
// Of the opaque pixels of a small icon: at most this share halftones (grey levels 64 to 191),
// at least this share lit (192 and up). The blurred drawing had half of them halftones.
constexpr double MOST_HALFTONES = 0.35;
constexpr double LEAST_LIT = 0.2;

struct Figures {
    int opaque = 0, halftones = 0, lit = 0;
};

Figures figuresOf(const std::vector<std::uint8_t>& rgba) {
    Figures figures;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (rgba[i + 3] != 255) {
            continue;
        }
        ++figures.opaque;
        const int level = rgba[i];
        figures.halftones += level >= 64 && level < 192 ? 1 : 0;
        figures.lit += level >= 192 ? 1 : 0;
    }
    return figures;
}

// Reads a PNG as 8-bit RGBA; false, with a message, when it cannot.
bool readPng(const std::filesystem::path& path, int& width, int& height,
             std::vector<std::uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        std::cout << path.string() << ": " << image.message << "\n";
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
    if (!read) {
        std::cout << path.string() << ": " << image.message << "\n";
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    png_image_free(&image);
    return read;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: icon_check ICON_DIR\n";
        return 2;
    }
    int failures = 0;
    for (const SizeCase& icon : CASES) {
        const std::string sized = std::to_string(icon.size) + "x" + std::to_string(icon.size);
        const std::filesystem::path path =
            std::filesystem::path(argv[1]) / sized / "apps" / "monozero-window.png";
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
        if (!readPng(path, width, height, rgba)) {
            ++failures;
            continue;
        }
        if (width != icon.size || height != icon.size) {
            std::cout << sized << ": FAILED: the picture is " << width << "x" << height << "\n";
            ++failures;
            continue;
        }
        const Figures figures = figuresOf(rgba);
        const double halftones = static_cast<double>(figures.halftones) / figures.opaque;
        const double lit = static_cast<double>(figures.lit) / figures.opaque;
        std::cout << sized << ": " << figures.opaque << " opaque pixels, " << halftones * 100
                  << "% halftones, " << lit * 100 << "% lit\n";
        if (icon.small && (figures.opaque == 0 || halftones > MOST_HALFTONES || lit < LEAST_LIT)) {
            std::cout << sized << ": FAILED: a small icon must be lines: at most "
                      << MOST_HALFTONES * 100 << "% halftones and at least " << LEAST_LIT * 100
                      << "% lit\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
