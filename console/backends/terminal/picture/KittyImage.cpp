/*
 * Turns a figure bitmap into a two-colour PNG and wraps it in kitty graphics commands, returned as
 * strings for the caller to send. A picture is made by pngImage and uploaded with kittyShow under
 * an id; the other commands then refer to it by that id alone. The key q=2 keeps the terminal from
 * answering, so no replies mix with the keys.
 */
#include "console/backends/terminal/picture/private/KittyImage.h"

#include <png.h>

#include <array>
#include <vector>

namespace monozero {

namespace {

// The protocol takes at most this many characters of base64 in one command.
constexpr std::size_t CHUNK = 4096;

std::string base64Of(std::string_view bytes) {
    static constexpr std::string_view DIGITS =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const auto byteAt = [&](std::size_t k) {
            return k < left ? static_cast<unsigned>(static_cast<unsigned char>(bytes[i + k])) : 0U;
        };
        // Three bytes make 24 bits, cut into four 6-bit digits. Missing bytes count as zero, and
        // '=' stands for digits without data: the single byte 0x4D gives TQ==.
        const unsigned group = byteAt(0) << 16 | byteAt(1) << 8 | byteAt(2);
        out += DIGITS[(group >> 18) & 63];
        out += DIGITS[(group >> 12) & 63];
        out += left > 1 ? DIGITS[(group >> 6) & 63] : '=';
        out += left > 2 ? DIGITS[group & 63] : '=';
    }
    return out;
}

}  // namespace

std::string pngImage(const FigureBitmap& figures, int rows, CellSize cell,
                     const PictureColours& colours) {
    const int width = Screen::COLUMNS * cell.width;
    const int height = rows * cell.height;
    std::vector<png_byte> indices(static_cast<std::size_t>(width) *
                                  static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)] = scaledLit(figures, cell, x, y) ? 1 : 0;
        }
    }
    // Entry 0 is dark and entry 1 lit, matching the indices written above; swapping them would
    // invert the picture.
    const std::array<png_byte, 6> palette = {colours.dark.red,  colours.dark.green,
                                             colours.dark.blue, colours.lit.red,
                                             colours.lit.green, colours.lit.blue};
    // The simplified interface reports failure by its result, and writes a colour map of two
    // entries as one bit per pixel.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 2;
    png_alloc_size_t size = 0;
    // This call only measures, so that the buffer can be allocated before the real write.
    if (png_image_write_get_memory_size(image, size, 0, indices.data(), 0, palette.data()) == 0) {
        png_image_free(&image);
        return {};
    }
    std::string out(size, '\0');
    if (png_image_write_to_memory(&image, out.data(), &size, 0, indices.data(), 0,
                                  palette.data()) == 0) {
        png_image_free(&image);
        return {};
    }
    out.resize(size);
    return out;
}

std::string kittyShow(std::string_view png, unsigned id) {
    const std::string data = base64Of(png);
    std::string out;
    // Testing start == 0 sends one command even for empty data. 10000 characters go as 4096, 4096
    // and 1808, marked m=1, m=1 and m=0.
    for (std::size_t start = 0; start < data.size() || start == 0; start += CHUNK) {
        const bool last = start + CHUNK >= data.size();
        out += "\x1b_G";
        if (start == 0) {
            out += "a=T,f=100,q=2,z=-1,C=1,i=" + std::to_string(id);
            // One command alone needs no m key: its absence means the last chunk.
            out += last ? ";" : ",m=1;";
        } else {
            out += last ? "m=0;" : "m=1;";
        }
        out.append(data, start, CHUNK);
        out += "\x1b\\";
    }
    return out;
}

std::string kittyPlace(unsigned id) {
    return "\x1b_Ga=p,q=2,z=-1,C=1,i=" + std::to_string(id) + "\x1b\\";
}

// Lowercase d=i removes the picture from the screen but not its data, so kittyPlace can show it
// again.
std::string kittyHide(unsigned id) {
    return "\x1b_Ga=d,d=i,q=2,i=" + std::to_string(id) + "\x1b\\";
}

std::string kittyDelete(unsigned id) {
    return "\x1b_Ga=d,d=I,q=2,i=" + std::to_string(id) + "\x1b\\";
}

}  // namespace monozero
