/*
 * Checks the picture sent to terminals with the kitty graphics protocol, from bitmap to PNG to
 * escape sequences. The tests undo each step with their own means: libpng decodes the image, a
 * small decoder undoes the base64, and a parser takes the commands apart and joins their data.
 * What comes out is compared with what went in, pixel by pixel or byte by byte.
 */
#include "console/backends/terminal/picture/private/KittyImage.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/graphics/Graphics.h"

namespace monozero {
namespace {

// The pixels are packed row after row, three bytes each, with no padding; at() relies on that and
// does not check its coordinates.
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
    // libpng's simplified reader refuses an image whose version is not set, and wants the rest
    // zeroed.
    image.version = PNG_IMAGE_VERSION;
    DecodedPng decoded;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        ADD_FAILURE() << "not a PNG";
        // The empty result has size 0x0, so the caller's size checks stop the test before a pixel
        // is read.
        return decoded;
    }
    // The format has to be set before PNG_IMAGE_SIZE, which computes the buffer from it. The row
    // stride of 0 given below means rows without gaps.
    image.format = PNG_FORMAT_RGB;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    EXPECT_NE(png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr), 0);
    return decoded;
}

// Each digit adds six bits to `group`, and a byte leaves as soon as eight are waiting. For "TQ==",
// 19 and 16 make 1232 in 12 bits; shifted right by 4 that is 77, 'M', and the 4 bits left over are
// padding. Older bits are never cleared: the mask hides them and the shift pushes them out.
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
    // The bottom right corner is lit, so an image that loses its last row or column shows.
    screen.setPixel(639, 199, true);
    return figuresOf(screen);
}

TEST(KittyImage, ThePngDecodesBackToTheBitmapScaledToTheCells) {
    const FigureBitmap bitmap = figures();
    const PictureColours colours{{250, 240, 230}, {10, 20, 30}};
    // At 8x16 every pixel grows by whole factors; at 10x20 and 9x18 some columns and rows are
    // repeated more than others.
    for (const CellSize cell : {CellSize{8, 16}, CellSize{10, 20}, CellSize{9, 18}}) {
        SCOPED_TRACE(std::to_string(cell.width) + "x" + std::to_string(cell.height));
        const DecodedPng png = decodePng(pngImage(bitmap, 25, cell, colours));
        ASSERT_EQ(png.width, 80 * cell.width);
        ASSERT_EQ(png.height, 25 * cell.height);
        int wrong = 0;
        for (int y = 0; y < png.height; ++y) {
            for (int x = 0; x < png.width; ++x) {
                // Maps an image pixel back to its bitmap pixel, rounding down. In a cell 9 wide,
                // columns 0 and 1 both give pixel 0, column 8 gives 7, and column 9 begins the
                // next cell with 8.
                const bool lit = bitmap.pixel(x * 8 / cell.width, y * 8 / cell.height);
                if (png.at(x, y) != (lit ? colours.lit : colours.dark)) {
                    ++wrong;
                }
            }
        }
        // One count is reported instead of a failure for each of up to 400000 pixels.
        EXPECT_EQ(wrong, 0);
    }
}

// The commands of kittyShow: their keys and their data, joined.
struct Commands {
    std::vector<std::string> keys;
    std::string data;
};

Commands commandsOf(std::string_view sent) {
    Commands commands;
    while (!sent.empty()) {
        EXPECT_TRUE(sent.starts_with("\x1b_G"));
        const auto end = sent.find("\x1b\\");
        if (!sent.starts_with("\x1b_G") || end == std::string_view::npos) {
            ADD_FAILURE() << "not a command";
            break;
        }
        // The three bytes skipped are the opening ESC, '_' and 'G'; the closing ESC and backslash
        // are the two removed at the end of the round.
        const std::string_view command = sent.substr(3, end - 3);
        const auto semicolon = command.find(';');
        commands.keys.emplace_back(command.substr(0, semicolon));
        const std::string_view payload = command.substr(semicolon + 1);
        // The protocol allows at most 4096 bytes of data in one command.
        EXPECT_LE(payload.size(), 4096U);
        commands.data += payload;
        sent.remove_prefix(end + 2);
    }
    return commands;
}

TEST(KittyImage, ShowsThePngUnderTheTextWithoutMovingTheCursor) {
    const std::string png = pngImage(figures(), 25, {10, 20}, PictureColours{});
    const Commands sent = commandsOf(kittyShow(png, 7));
    ASSERT_FALSE(sent.keys.empty());
    // Searched for one by one, so the order of the keys is free. They matter in the first command,
    // since the later ones only carry on its data.
    for (const std::string_view key : {"a=T", "f=100", "i=7", "z=-1", "C=1", "q=2"}) {
        EXPECT_NE(sent.keys.front().find(key), std::string::npos) << key;
    }
    EXPECT_EQ(base64Decoded(sent.data), png);
    EXPECT_EQ(kittyDelete(7), "\x1b_Ga=d,d=I,q=2,i=7\x1b\\");
}

// Every command but the last says more follow (m=1); the last says it is the last (m=0), or,
// alone, says nothing of it. Data whose base64 fills its chunks exactly is where an end test
// off by one shows.
TEST(KittyImage, TheLastChunkEndsTheDataWhateverItsLength) {
    struct Case {
        std::size_t bytes;  // of the PNG; base64 takes 4 characters for every 3
        std::size_t commands;
    };
    // 3072 bytes become exactly 4096 characters, one full chunk, as do 3071 with padding; 3073
    // become 4100 and need a second command for the last 4. The same edge lies at 6144 and 9216.
    const Case cases[] = {{1, 1}, {3071, 1}, {3072, 1}, {3073, 2}, {6144, 2}, {6145, 3}, {9216, 3}};
    for (const auto& [bytes, count] : cases) {
        SCOPED_TRACE(std::to_string(bytes) + " bytes");
        std::string png(bytes, '\0');
        for (std::size_t i = 0; i < bytes; ++i) {
            // The pattern repeats every 251 bytes, which does not divide the 3072 bytes of a
            // chunk, so chunks lost or swapped would change the data.
            png[i] = static_cast<char>(i * 7 % 251);
        }
        const Commands sent = commandsOf(kittyShow(png, 3));
        ASSERT_EQ(sent.keys.size(), count);
        for (std::size_t i = 0; i + 1 < count; ++i) {
            EXPECT_TRUE(sent.keys[i].ends_with("m=1")) << "command " << i << ": " << sent.keys[i];
        }
        const std::string& last = sent.keys.back();
        if (count == 1) {
            EXPECT_EQ(last.find("m="), std::string::npos) << last;
        } else {
            // Compared whole: the last of several commands repeats none of the first one's keys.
            EXPECT_EQ(last, "m=0");
        }
        EXPECT_EQ(base64Decoded(sent.data), png);
    }
}

TEST(KittyImage, PlacesHidesAndDeletesByIdWithoutAnAnswer) {
    EXPECT_EQ(kittyPlace(4), "\x1b_Ga=p,q=2,z=-1,C=1,i=4\x1b\\");
    EXPECT_EQ(kittyHide(4), "\x1b_Ga=d,d=i,q=2,i=4\x1b\\");
    EXPECT_EQ(kittyDelete(4), "\x1b_Ga=d,d=I,q=2,i=4\x1b\\");
}

}  // namespace
}  // namespace monozero
