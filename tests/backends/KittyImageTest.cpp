#include "console/backends/terminal/picture/private/KittyImage.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/graphics/Graphics.h"

namespace monozero {
namespace {

struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgb;
    Rgb at(int x, int y) const {
        const auto i = static_cast<std::size_t>((y * width + x) * 3);
        return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

DecodedPng decodePng(std::string_view bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    DecodedPng decoded;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        ADD_FAILURE() << "not a PNG";
        return decoded;
    }
    image.format = PNG_FORMAT_RGB;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    EXPECT_NE(png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr), 0);
    return decoded;
}

std::string base64Decoded(std::string_view text) {
    static constexpr std::string_view DIGITS =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned group = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=') {
            break;
        }
        const auto value = DIGITS.find(c);
        EXPECT_NE(value, std::string_view::npos) << "not base64: " << c;
        group = (group << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((group >> bits) & 0xFF));
        }
    }
    return out;
}

FigureBitmap figures() {
    Screen screen;
    screen.enterGraphics();
    drawCirclePixels(screen, 150, 75, 100.0F, 1);
    drawLinePixels(screen, 0, 199, 639, 0, 1);
    screen.setPixel(639, 199, true);
    return figuresOf(screen);
}

TEST(KittyImage, ThePngDecodesBackToTheBitmapScaledToTheCells) {
    const FigureBitmap bitmap = figures();
    const PictureColours colours{{250, 240, 230}, {10, 20, 30}};
    for (const CellSize cell : {CellSize{8, 16}, CellSize{10, 20}, CellSize{9, 18}}) {
        SCOPED_TRACE(std::to_string(cell.width) + "x" + std::to_string(cell.height));
        const DecodedPng png = decodePng(pngImage(bitmap, 25, cell, colours));
        ASSERT_EQ(png.width, 80 * cell.width);
        ASSERT_EQ(png.height, 25 * cell.height);
        int wrong = 0;
        for (int y = 0; y < png.height; ++y) {
            for (int x = 0; x < png.width; ++x) {
                const bool lit = bitmap.pixel(x * 8 / cell.width, y * 8 / cell.height);
                if (png.at(x, y) != (lit ? colours.lit : colours.dark)) {
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(KittyImage, ShowsThePngInChunksUnderTheTextWithoutMovingTheCursor) {
    const std::string png = pngImage(figures(), 25, {10, 20}, PictureColours{});
    const std::string sent = kittyShow(png, 7);
    std::string_view left = sent;
    std::string data;
    int commands = 0;
    bool last = false;
    while (!left.empty()) {
        ASSERT_FALSE(last) << "a command after the last chunk";
        ASSERT_TRUE(left.starts_with("\x1b_G"));
        const auto end = left.find("\x1b\\");
        ASSERT_NE(end, std::string_view::npos);
        const std::string_view command = left.substr(3, end - 3);
        const auto semicolon = command.find(';');
        const std::string_view keys = command.substr(0, semicolon);
        const std::string_view payload = command.substr(semicolon + 1);
        EXPECT_LE(payload.size(), 4096U);
        if (commands == 0) {
            for (const std::string_view key : {"a=T", "f=100", "i=7", "z=-1", "C=1", "q=2"}) {
                EXPECT_NE(keys.find(key), std::string_view::npos) << key;
            }
        }
        last = keys.find("m=0") != std::string_view::npos;
        data += payload;
        ++commands;
        left.remove_prefix(end + 2);
    }
    EXPECT_TRUE(last);
    EXPECT_EQ(base64Decoded(data), png);
    EXPECT_EQ(kittyDelete(7), "\x1b_Ga=d,d=I,q=2,i=7\x1b\\");
}

}  // namespace
}  // namespace monozero
