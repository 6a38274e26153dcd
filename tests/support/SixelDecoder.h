/*
 * Replays a sixel stream into a grid of colour registers, so that a test can look up what was
 * painted at a pixel. drawSixel strips the wrapper, reads the parameters and the raster size, then
 * consumes the body from the front, with numbersAt cutting number lists off the same view. Failed
 * gtest expectations are recorded without stopping the decoding.
 */
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <string_view>
#include <vector>

namespace monozero::test {

// A sixel image as a terminal draws it: its raster size, its colour definitions (in percent),
// and the colour register painted at each pixel. Where nothing was painted, the
// background-filling form (P2 0, or no P2) leaves colour 0 and the transparent form NOT_PAINTED.
struct DrawnSixel {
    static constexpr int NOT_PAINTED = -1;
    bool fillsBackground = false;
    int width = 0;
    int height = 0;
    std::map<int, std::vector<int>> colours;
    std::vector<int> pixels;
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Reads the numbers after `text`'s start, separated by ';'.
inline std::vector<int> numbersAt(std::string_view& text) {
    std::vector<int> numbers;
    for (;;) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{}) {
            return numbers;
        }
        numbers.push_back(value);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        if (!text.starts_with(';')) {
            return numbers;
        }
        text.remove_prefix(1);
    }
}

inline DrawnSixel drawSixel(std::string_view bytes) {
    DrawnSixel drawn;
    EXPECT_TRUE(bytes.starts_with("\x1bP")) << "no device control string";
    EXPECT_TRUE(bytes.ends_with("\x1b\\")) << "no string terminator";
    bytes.remove_prefix(2);
    bytes.remove_suffix(2);
    const auto parameters = numbersAt(bytes);
    drawn.fillsBackground = parameters.size() < 2 || parameters[1] == 0;
    EXPECT_TRUE(bytes.starts_with('q'));
    bytes.remove_prefix(1);
    EXPECT_TRUE(bytes.starts_with('"')) << "no raster attributes";
    bytes.remove_prefix(1);
    const auto raster = numbersAt(bytes);
    EXPECT_EQ(raster.size(), 4U);
    // EXPECT_EQ does not return, so this guards the indexing below.
    if (raster.size() != 4) {
        return drawn;
    }
    drawn.width = raster[2];
    drawn.height = raster[3];
    drawn.pixels.assign(static_cast<std::size_t>(drawn.width * drawn.height),
                        drawn.fillsBackground ? 0 : DrawnSixel::NOT_PAINTED);
    int colour = 0;
    int x = 0;
    int bandTop = 0;
    while (!bytes.empty()) {
        const char c = bytes.front();
        bytes.remove_prefix(1);
        int repeat = 1;
        if (c == '#') {
            const auto numbers = numbersAt(bytes);
            // Five numbers define a register and select it too: "#1;2;100;0;0" stores {2, 100, 0,
            // 0} under 1. A single number only selects.
            if (numbers.size() == 5) {
                drawn.colours[numbers[0]] = {numbers[1], numbers[2], numbers[3], numbers[4]};
            }
            colour = numbers.at(0);
            continue;
        }
        if (c == '-') {
            x = 0;
            bandTop += 6;
            continue;
        }
        // Back to the left edge of the same band, so another colour can be laid over it.
        if (c == '$') {
            x = 0;
            continue;
        }
        char sixel = c;
        if (c == '!') {
            repeat = numbersAt(bytes).at(0);
            sixel = bytes.front();
            bytes.remove_prefix(1);
        }
        EXPECT_TRUE(sixel >= '?' && sixel <= '~') << "not a sixel: " << int{sixel};
        for (int i = 0; i < repeat; ++i, ++x) {
            for (int line = 0; line < 6; ++line) {
                // The low six bits above '?' are the column's pixels, top first: 'A' is 2 and
                // paints only the second line. Clear bits keep what an earlier pass painted.
                if (((sixel - '?') & (1 << line)) == 0) {
                    continue;
                }
                const int y = bandTop + line;
                EXPECT_TRUE(x < drawn.width && y < drawn.height) << "painted outside the raster";
                // Keeps a stray pixel out of the vector after the expectation fails. With height
                // 400 the last band starts at 396, so only its first four lines may be painted.
                if (x < drawn.width && y < drawn.height) {
                    drawn.pixels[static_cast<std::size_t>(y * drawn.width + x)] = colour;
                }
            }
        }
    }
    return drawn;
}

}  // namespace monozero::test
