// Draws the program's icon from the game's own picture: the wheel as the first table shows it,
// cut out and scaled to a square (the display's pixels are 2.4 times as tall as wide), light
// on a dark rounded square. Writes the icon theme's PNGs and the window's icon as C++ data.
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
#include <string>
#include <string_view>
#include <vector>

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
// Lines one bitmap pixel wide cover little of a small icon's pixel; they are shown stronger.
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

std::vector<Rgba> drawIcon(const Screen& table, int size) {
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
                    const int x = static_cast<int>(left + u * 2.0 * CUT_HALF_WIDTH);
                    const int y = static_cast<int>(top + v * 2.0 * CUT_HALF_HEIGHT);
                    if (x >= 0 && x < Screen::WIDTH && y >= 0 && y < Screen::HEIGHT &&
                        table.pixel(x, y)) {
                        ++lit;
                    }
                }
            }
            const double cover = static_cast<double>(inside) / (SAMPLES * SAMPLES);
            const double light =
                inside == 0 ? 0.0 : std::min(1.0, LINE_GAIN * lit / static_cast<double>(inside));
            const auto level = static_cast<std::uint8_t>(std::lround(20 + light * 235));
            icon[static_cast<std::size_t>(j * size + i)] =
                Rgba{level, level, level, static_cast<std::uint8_t>(std::lround(cover * 255))};
        }
    }
    return icon;
}

// The PNG file format: chunks with CRC-32, and the image data as a zlib
// stream of deflate with its fixed code.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0xFFFFFFFFU) {
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1U) ^ ((crc & 1U) != 0 ? 0xEDB88320U : 0U);
        }
    }
    return crc;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> static_cast<unsigned>(shift)) & 0xFFU));
    }
}

void appendChunk(std::string& png, std::string_view type, std::string_view data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::string typed(type);
    typed += data;
    png += typed;
    appendBigEndian(png, crc32(typed) ^ 0xFFFFFFFFU);
}

// Deflate's bits: packed from the lowest bit of each byte up; Huffman codes go in from their
// highest bit.
class BitWriter {
  public:
    explicit BitWriter(std::string& out) : out_(out) {}
    void bits(std::uint32_t value, int count) {
        pending_ |= value << static_cast<unsigned>(filled_);
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<char>(pending_ & 0xFFU));
            pending_ >>= 8U;
            filled_ -= 8;
        }
    }
    void code(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int bit = 0; bit < length; ++bit) {
            reversed = (reversed << 1U) | ((code >> static_cast<unsigned>(bit)) & 1U);
        }
        bits(reversed, length);
    }
    void flush() {
        if (filled_ > 0) {
            out_.push_back(static_cast<char>(pending_ & 0xFFU));
        }
        pending_ = 0;
        filled_ = 0;
    }

  private:
    std::string& out_;
    std::uint32_t pending_ = 0;
    int filled_ = 0;
};

// A symbol of the fixed literal/length code.
void writeSymbol(BitWriter& out, int symbol) {
    const auto s = static_cast<std::uint32_t>(symbol);
    if (symbol < 144) {
        out.code(0x30U + s, 8);
    } else if (symbol < 256) {
        out.code(0x190U + s - 144U, 9);
    } else if (symbol < 280) {
        out.code(s - 256U, 7);
    } else {
        out.code(0xC0U + s - 280U, 8);
    }
}

constexpr std::array<int, 29> LENGTH_BASE = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LENGTH_EXTRA = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DISTANCE_BASE = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DISTANCE_EXTRA = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The last entry of `bases` not above `value`.
template <std::size_t N>
std::size_t bucketOf(const std::array<int, N>& bases, int value) {
    std::size_t bucket = 0;
    while (bucket + 1 < N && bases[bucket + 1] <= value) {
        ++bucket;
    }
    return bucket;
}

// A zlib stream of one deflate block with the fixed code. The only matches sought are the
// pixel before and the pixel above (`rowBytes` back), which is where an icon repeats itself.
std::string zlibCompressed(std::string_view data, std::size_t rowBytes) {
    constexpr int LONGEST = 258;
    std::string out = "\x78\x01";
    BitWriter bits(out);
    bits.bits(1, 1);  // the last block
    bits.bits(1, 2);  // fixed Huffman codes
    std::size_t at = 0;
    while (at < data.size()) {
        int bestLength = 0;
        std::size_t bestDistance = 0;
        for (const std::size_t distance : {std::size_t{4}, rowBytes}) {
            if (distance == 0 || at < distance) {
                continue;
            }
            int length = 0;
            while (length < LONGEST && at + static_cast<std::size_t>(length) < data.size() &&
                   data[at + static_cast<std::size_t>(length)] ==
                       data[at + static_cast<std::size_t>(length) - distance]) {
                ++length;
            }
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
            }
        }
        if (bestLength < 3) {
            writeSymbol(bits, static_cast<std::uint8_t>(data[at]));
            ++at;
            continue;
        }
        const std::size_t lengthBucket = bucketOf(LENGTH_BASE, bestLength);
        writeSymbol(bits, 257 + static_cast<int>(lengthBucket));
        bits.bits(static_cast<std::uint32_t>(bestLength - LENGTH_BASE[lengthBucket]),
                  LENGTH_EXTRA[lengthBucket]);
        const int distance = static_cast<int>(bestDistance);
        const std::size_t distanceBucket = bucketOf(DISTANCE_BASE, distance);
        bits.code(static_cast<std::uint32_t>(distanceBucket), 5);
        bits.bits(static_cast<std::uint32_t>(distance - DISTANCE_BASE[distanceBucket]),
                  DISTANCE_EXTRA[distanceBucket]);
        at += static_cast<std::size_t>(bestLength);
    }
    writeSymbol(bits, 256);  // end of block
    bits.flush();
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : data) {
        a = (a + static_cast<std::uint8_t>(c)) % 65521U;
        b = (b + a) % 65521U;
    }
    appendBigEndian(out, (b << 16U) | a);
    return out;
}

std::string png(const std::vector<Rgba>& icon, int size) {
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(size));
    appendBigEndian(header, static_cast<std::uint32_t>(size));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    std::string rows;
    for (int y = 0; y < size; ++y) {
        rows.push_back('\0');  // no filter
        for (int x = 0; x < size; ++x) {
            const Rgba& p = icon[static_cast<std::size_t>(y * size + x)];
            rows += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b),
                     static_cast<char>(p.a)};
        }
    }
    std::string out = "\x89PNG\r\n\x1a\n";
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", zlibCompressed(rows, 1 + 4 * static_cast<std::size_t>(size)));
    appendChunk(out, "IEND", "");
    return out;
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
        if (!writeFile(iconDir / sized / "apps" / (std::string(ICON_NAME) + ".png"),
                       png(icon, size))) {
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
