#include "console/backends/terminal/picture/private/SixelImage.h"

#include <array>
#include <string_view>
#include <vector>

namespace monozero {

namespace {

constexpr int BAND_ROWS = 6;
constexpr char SIXEL_ZERO = '?';  // a sixel with no pixel set; one more per bit
// From this many equal sixels on, a repeat ("!n" and the sixel) is shorter.
constexpr int SHORTEST_REPEAT = 4;
constexpr int DARK = 0;  // the colour registers
constexpr int LIT = 1;
constexpr int NOT_PAINTED = -1;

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

void appendRaster(std::string& out, int width, int height) {
    out += "\"1;1;";
    appendNumber(out, width);
    out += ';';
    appendNumber(out, height);
}

// The screen pixels of an image, counted from its top left, and the colour each is painted in
// (NOT_PAINTED, DARK or LIT).
struct ImagePixels {
    int width = 0;
    int height = 0;
    std::vector<signed char> colour;
    signed char at(int x, int y) const {
        return colour[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// The bands of sixels that paint `pixels`: in each band one pass per colour painted, the
// colour kept from the band before tried first, so that a register is chosen only on a change.
void appendBands(std::string& out, const ImagePixels& pixels) {
    int current = NOT_PAINTED;
    std::vector<char> band(static_cast<std::size_t>(pixels.width));
    for (int bandTop = 0; bandTop < pixels.height; bandTop += BAND_ROWS) {
        if (bandTop > 0) {
            out += '-';
        }
        const std::array<int, 2> order =
            current == DARK ? std::array{DARK, LIT} : std::array{LIT, DARK};
        bool passDone = false;
        for (const int colour : order) {
            int used = 0;  // the band's sixels up to its last painted one
            for (int x = 0; x < pixels.width; ++x) {
                unsigned bits = 0;
                for (int line = 0; line < BAND_ROWS && bandTop + line < pixels.height; ++line) {
                    if (pixels.at(x, bandTop + line) == colour) {
                        bits |= 1U << line;
                    }
                }
                band[static_cast<std::size_t>(x)] = static_cast<char>(SIXEL_ZERO + bits);
                if (bits != 0) {
                    used = x + 1;
                }
            }
            if (used == 0) {
                continue;
            }
            if (passDone) {
                out += '$';  // back to the band's start for the other colour
            }
            if (colour != current) {
                out += '#';
                appendNumber(out, colour);
                current = colour;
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
            passDone = true;
        }
    }
    // The raster attributes give the height: empty bands at the bottom need no separators.
    while (out.ends_with('-')) {
        out.pop_back();
    }
}

// The screen pixels of the cells `area`, each in the colour `paintedAs` gives the bitmap pixel
// it shows.
template <typename PaintedAs>
ImagePixels imagePixels(CellArea area, CellSize cell, PaintedAs paintedAs) {
    ImagePixels pixels;
    pixels.width = (area.right - area.left + 1) * cell.width;
    pixels.height = (area.bottom - area.top + 1) * cell.height;
    pixels.colour.resize(static_cast<std::size_t>(pixels.width) *
                         static_cast<std::size_t>(pixels.height));
    const int left = (area.left - 1) * cell.width;
    const int top = (area.top - 1) * cell.height;
    std::size_t index = 0;
    for (int y = 0; y < pixels.height; ++y) {
        const int sourceY = (top + y) * Screen::CELL_PIXELS / cell.height;
        for (int x = 0; x < pixels.width; ++x) {
            const int sourceX = (left + x) * Screen::CELL_PIXELS / cell.width;
            pixels.colour[index++] = static_cast<signed char>(paintedAs(sourceX, sourceY));
        }
    }
    return pixels;
}

}  // namespace

std::string sixelImage(const FigureBitmap& figures, CellArea area, CellSize cell,
                       const PictureColours& colours) {
    const ImagePixels pixels = imagePixels(
        area, cell, [&](int x, int y) { return figures.pixel(x, y) ? LIT : NOT_PAINTED; });
    // No parameters: the background-filling form, where pixels not painted take colour 0, so
    // that the image covers what was there.
    std::string out = "\x1bPq";
    appendRaster(out, pixels.width, pixels.height);
    defineColour(out, DARK, colours.dark);
    defineColour(out, LIT, colours.lit);
    appendBands(out, pixels);
    out += "\x1b\\";
    return out;
}

std::string sixelChanges(const FigureBitmap& figures, const Bitmap& paint, CellArea area,
                         CellSize cell, const PictureColours& colours) {
    bool litPainted = false;
    bool darkPainted = false;
    const ImagePixels pixels = imagePixels(area, cell, [&](int x, int y) {
        if (!paint.pixel(x, y)) {
            return NOT_PAINTED;
        }
        const bool lit = figures.pixel(x, y);
        (lit ? litPainted : darkPainted) = true;
        return lit ? LIT : DARK;
    });
    if (!litPainted && !darkPainted) {
        return {};
    }
    // P2 = 1: pixels not painted stay as they are.
    std::string out = "\x1bP0;1q";
    appendRaster(out, pixels.width, pixels.height);
    if (darkPainted) {
        defineColour(out, DARK, colours.dark);
    }
    if (litPainted) {
        defineColour(out, LIT, colours.lit);
    }
    appendBands(out, pixels);
    out += "\x1b\\";
    return out;
}

}  // namespace monozero
