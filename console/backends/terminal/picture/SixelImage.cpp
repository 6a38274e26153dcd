#include "console/backends/terminal/picture/private/SixelImage.h"

#include <string_view>
#include <vector>

namespace monozero {

namespace {

constexpr int BAND_ROWS = 6;
constexpr char SIXEL_ZERO = '?';  // a sixel with no pixel set; one more per bit
// From this many equal sixels on, a repeat ("!n" and the sixel) is shorter.
constexpr int SHORTEST_REPEAT = 4;

void appendNumber(std::string& out, int number) {
    out += std::to_string(number);
}

// A colour register's definition, in the percentages sixel colours take.
void defineColour(std::string& out, int index, Rgb colour) {
    const auto percent = [](std::uint8_t value) { return (value * 100 + 127) / 255; };
    out += '#';
    appendNumber(out, index);
    out += ";2;";
    appendNumber(out, percent(colour.red));
    out += ';';
    appendNumber(out, percent(colour.green));
    out += ';';
    appendNumber(out, percent(colour.blue));
}

void appendRun(std::string& out, char sixel, int length) {
    if (length >= SHORTEST_REPEAT) {
        out += '!';
        appendNumber(out, length);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(length), sixel);
    }
}

}  // namespace

std::string sixelImage(const FigureBitmap& figures, CellArea area, CellSize cell,
                       const PictureColours& colours) {
    const int width = (area.right - area.left + 1) * cell.width;
    const int height = (area.bottom - area.top + 1) * cell.height;
    const int left = (area.left - 1) * cell.width;
    const int top = (area.top - 1) * cell.height;

    // P2 = 0: pixels not painted take colour 0, so the image covers what was there.
    std::string out = "\x1bP0;0;0q\"1;1;";
    appendNumber(out, width);
    out += ';';
    appendNumber(out, height);
    defineColour(out, 0, colours.dark);
    defineColour(out, 1, colours.lit);
    out += "#1";

    std::vector<char> band(static_cast<std::size_t>(width));
    for (int bandTop = 0; bandTop < height; bandTop += BAND_ROWS) {
        int used = 0;  // the band's sixels up to its last lit one
        for (int x = 0; x < width; ++x) {
            unsigned bits = 0;
            for (int line = 0; line < BAND_ROWS && bandTop + line < height; ++line) {
                if (scaledLit(figures, cell, left + x, top + bandTop + line)) {
                    bits |= 1U << line;
                }
            }
            band[static_cast<std::size_t>(x)] = static_cast<char>(SIXEL_ZERO + bits);
            if (bits != 0) {
                used = x + 1;
            }
        }
        if (bandTop > 0) {
            out += '-';
        }
        for (int x = 0; x < used;) {
            const char sixel = band[static_cast<std::size_t>(x)];
            int run = 1;
            while (x + run < used && band[static_cast<std::size_t>(x + run)] == sixel) {
                ++run;
            }
            appendRun(out, sixel, run);
            x += run;
        }
    }
    out += "\x1b\\";
    return out;
}

}  // namespace monozero
