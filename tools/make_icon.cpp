// Draws the program's icon from the game's own picture: the wheel as the first table shows it,
// cut out and scaled to a square (the display's pixels are 2.4 times as tall as wide), light
// on a dark rounded square; the small sizes trace the wheel's lines with a thicker pen, so that
// they read. Writes the icon theme's PNGs and the window's icon as C++ data.
//
//   make_icon ICON_DIR [WINDOW_ICON.cpp]
//
// ICON_DIR receives SIZExSIZE/apps/monozero-window.png for each size the theme expects (192
// and 512 are also the sizes an installable web page names).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <png.h>

#include "app/WindowIcon.h"
#include "console/ProgramRun.h"
#include "console/backends/scripted/ScriptedPlatform.h"
#include "game/RunGame.h"
#include "table/TableLayout.h"

namespace monozero {
namespace {

constexpr std::array ICON_SIZES = {16, 22, 24, 32, 48, 64, 128, 192, 256, 512};
constexpr std::string_view ICON_NAME = "monozero-window";

// The wheel's box on the bitmap: the outer rim with a pixel or two to spare, its height the
// width divided by the pixels' 2.4.
constexpr double CUT_HALF_WIDTH = OUTER_RIM_RADIUS + 4.0;
constexpr double CUT_HALF_HEIGHT = CUT_HALF_WIDTH * 5.0 / 12.0;

constexpr double BACKGROUND_CORNER = 0.18;  // of the icon's size
constexpr int SAMPLES = 8;                  // per icon pixel and direction
// Lines one bitmap pixel wide cover little of an icon pixel; where the icon is sampled from the
// bitmap's own pixels (above LARGEST_SMALL_SIZE) they are shown stronger.
constexpr double LINE_GAIN = 2.5;

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

Screen firstTable() {
    ScriptedPlatform platform;
    platform.queueText("1\r100\r");
    platform.queueClose();
    runConsoleProgram(platform, [](Console& console) { runGame(console); });
    return platform.endingScreen().value_or(Screen{});
}

// Inside the rounded square of side 1 (corners of radius BACKGROUND_CORNER)?
bool insideBackground(double u, double v) {
    const double r = BACKGROUND_CORNER;
    const double dx = std::max({r - u, u - (1.0 - r), 0.0});
    const double dy = std::max({r - v, v - (1.0 - r), 0.0});
    return dx * dx + dy * dy <= r * r;
}

// Whether a point of the bitmap, in its own pixels, is lit: the bitmap's pixel there.
bool litAt(const Screen& table, double x, double y) {
    const int column = static_cast<int>(x);
    const int row = static_cast<int>(y);
    return column >= 0 && column < Screen::WIDTH && row >= 0 && row < Screen::HEIGHT &&
           table.pixel(column, row);
}

// The small sizes draw the wheel's lines with a pen of their own, SMALL_PEN icon pixels either
// side of each lit pixel of the wheel's rims and spokes: scaled down as they are, lines one
// bitmap pixel wide would cover a tenth of an icon pixel and blur into grey.
constexpr int LARGEST_SMALL_SIZE = 32;
constexpr double SMALL_PEN = 0.45;

// The lit pixels of the wheel itself, centred on their pixel, in the bitmap's coordinates.
struct BitmapPoint {
    double x = 0.0, y = 0.0;
};
std::vector<BitmapPoint> wheelPixels(const Screen& table) {
    std::vector<BitmapPoint> points;
    for (int y = 0; y < Screen::HEIGHT; ++y) {
        for (int x = 0; x < Screen::WIDTH; ++x) {
            const double dx = x + 0.5 - WHEEL_CENTRE.x;
            const double dy = (y + 0.5 - WHEEL_CENTRE.y) * 12.0 / 5.0;  // in width pixels
            if (table.pixel(x, y) && std::hypot(dx, dy) <= OUTER_RIM_RADIUS + 1.5) {
                points.push_back({x + 0.5, y + 0.5});
            }
        }
    }
    return points;
}

// Whether a point of the bitmap lies under the small icons' pen: within SMALL_PEN icon pixels
// of a lit pixel of the wheel, `scale` being the bitmap's pixels per icon pixel across and down.
bool underPen(std::span<const BitmapPoint> wheel, double x, double y, BitmapPoint scale) {
    return std::any_of(wheel.begin(), wheel.end(), [&](const BitmapPoint& p) {
        const double dx = (p.x - x) / scale.x;
        const double dy = (p.y - y) / scale.y;
        return dx * dx + dy * dy <= SMALL_PEN * SMALL_PEN;
    });
}

std::vector<Rgba> drawIcon(const Screen& table, int size) {
    const bool small = size <= LARGEST_SMALL_SIZE;
    const std::vector<BitmapPoint> wheel = small ? wheelPixels(table) : std::vector<BitmapPoint>{};
    const BitmapPoint scale{2.0 * CUT_HALF_WIDTH / size, 2.0 * CUT_HALF_HEIGHT / size};
    // The pen's lines are thick enough as they are.
    const double gain = small ? 1.0 : LINE_GAIN;
    std::vector<Rgba> icon(static_cast<std::size_t>(size * size));
    const double left = WHEEL_CENTRE.x - CUT_HALF_WIDTH;
    const double top = WHEEL_CENTRE.y - CUT_HALF_HEIGHT;
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            int inside = 0;
            int lit = 0;
            for (int sj = 0; sj < SAMPLES; ++sj) {
                for (int si = 0; si < SAMPLES; ++si) {
                    const double u = (i + (si + 0.5) / SAMPLES) / size;
                    const double v = (j + (sj + 0.5) / SAMPLES) / size;
                    if (!insideBackground(u, v)) {
                        continue;
                    }
                    ++inside;
                    const double x = left + u * 2.0 * CUT_HALF_WIDTH;
                    const double y = top + v * 2.0 * CUT_HALF_HEIGHT;
                    if (small ? underPen(wheel, x, y, scale) : litAt(table, x, y)) {
                        ++lit;
                    }
                }
            }
            const double cover = static_cast<double>(inside) / (SAMPLES * SAMPLES);
            const double light =
                inside == 0 ? 0.0 : std::min(1.0, gain * lit / static_cast<double>(inside));
            const auto level = static_cast<std::uint8_t>(std::lround(20 + light * 235));
            icon[static_cast<std::size_t>(j * size + i)] =
                Rgba{level, level, level, static_cast<std::uint8_t>(std::lround(cover * 255))};
        }
    }
    return icon;
}

// The icon as an 8-bit RGBA PNG file, written by libpng.
bool writePng(const std::filesystem::path& path, const std::vector<Rgba>& icon, int size) {
    static_assert(sizeof(Rgba) == 4, "the pixels go to libpng as they lie in memory");
    std::filesystem::create_directories(path.parent_path());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    const bool written =
        png_image_write_to_file(&image, path.c_str(), 0, icon.data(), 0, nullptr) != 0;
    if (!written) {
        std::cerr << "make_icon: " << image.message << "\n";
    }
    png_image_free(&image);
    return written;
}

std::string windowIconSource(const std::vector<Rgba>& icon) {
    std::string source =
        "// Generated by tools/make_icon from the game's first table; do not edit.\n"
        "#include \"app/WindowIcon.h\"\n\nnamespace monozero {\n\n"
        "const std::array<std::uint32_t, WINDOW_ICON_SIZE * WINDOW_ICON_SIZE> "
        "WINDOW_ICON_PIXELS = {\n";
    for (std::size_t i = 0; i < icon.size(); ++i) {
        const Rgba& p = icon[i];
        const std::uint32_t argb = (std::uint32_t{p.a} << 24U) | (std::uint32_t{p.r} << 16U) |
                                   (std::uint32_t{p.g} << 8U) | p.b;
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08X", argb);
        source += "0x";
        source += hex;
        source += (i + 1) % 8 == 0 ? "U,\n" : "U, ";
    }
    source += "};\n\n}  // namespace monozero\n";
    return source;
}

bool writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

int run(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: make_icon ICON_DIR [WINDOW_ICON.cpp]\n";
        return 2;
    }
    const Screen table = firstTable();
    if (table.mode() != Screen::Mode::Graphics) {
        std::cerr << "make_icon: the game showed no table\n";
        return 1;
    }
    const std::filesystem::path iconDir = argv[1];
    std::optional<std::vector<Rgba>> windowIcon;
    for (const int size : ICON_SIZES) {
        const std::string sized = std::to_string(size) + "x" + std::to_string(size);
        std::vector<Rgba> icon = drawIcon(table, size);
        if (!writePng(iconDir / sized / "apps" / (std::string(ICON_NAME) + ".png"), icon, size)) {
            std::cerr << "make_icon: cannot write the " << sized << " icon\n";
            return 1;
        }
        if (size == WINDOW_ICON_SIZE) {
            windowIcon = std::move(icon);
        }
    }
    if (argc == 3 && !writeFile(argv[2], windowIconSource(*windowIcon))) {
        std::cerr << "make_icon: cannot write the window's icon\n";
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace monozero

int main(int argc, char** argv) {
    return monozero::run(argc, argv);
}
