// The window back end without a window: the picture's fitting into a window, and what key
// presses and typed text mean.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/backends/window/WholeScale.h"
#include "console/backends/window/WindowFit.h"
#include "console/backends/window/WindowKeys.h"
#include "console/platform/PixelFrame.h"

namespace monozero {
namespace {

// ---------------------------------------------------------------------------------------------
// Fitting the picture into the window

TEST(WindowFit, KnownWindows) {
    struct Case {
        PixelSize window;
        PixelSize largestTexture;
        PictureFit expected;
    };
    const Case cases[] = {
        {{1280, 960}, {}, {{0, 0, 1280, 960}, 2, 4}},
        {{640, 480}, {}, {{0, 0, 640, 480}, 1, 2}},
        {{1920, 1080}, {}, {{240, 0, 1440, 1080}, 2, 5}},
        {{1000, 1000}, {}, {{0, 125, 1000, 750}, 1, 3}},
        {{2560, 1600}, {}, {{213, 0, 2133, 1600}, 3, 8}},
        {{300, 200}, {}, {{17, 0, 266, 200}, 1, 1}},
        {{3840, 2160}, {2048, 2048}, {{480, 0, 2880, 2160}, 3, 10}},
        {{3840, 2160}, {}, {{480, 0, 2880, 2160}, 4, 10}},
        {{0, 0}, {}, {}},
        {{800, 0}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitPicture(c.window, c.largestTexture), c.expected)
            << c.window.width << "x" << c.window.height;
    }
}

TEST(WindowFit, EveryWindowGetsACentredFourByThreePictureThatWholeScalingDoesNotOverflow) {
    for (int width = 64; width <= 4000; width += 37) {
        for (int height = 48; height <= 2400; height += 29) {
            const PictureFit fit = fitPicture({width, height});
            const PixelRect& v = fit.viewport;
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            ASSERT_GE(v.x, 0);
            ASSERT_GE(v.y, 0);
            ASSERT_LE(v.x + v.width, width);
            ASSERT_LE(v.y + v.height, height);
            // Filling one direction, centred in the other to within a pixel.
            ASSERT_TRUE(v.width == width || v.height == height);
            ASSERT_LE(std::abs((width - v.width - v.x) - v.x), 1);
            ASSERT_LE(std::abs((height - v.height - v.y) - v.y), 1);
            ASSERT_LT(std::abs(v.width * 3 - v.height * 4), 4);
            // The whole factors are the largest that fit, and never below 1.
            ASSERT_GE(fit.wholeScaleX, 1);
            ASSERT_GE(fit.wholeScaleY, 1);
            ASSERT_TRUE(fit.wholeScaleX == 1 || fit.enlargedSize().width <= v.width);
            ASSERT_TRUE(fit.wholeScaleY == 1 || fit.enlargedSize().height <= v.height);
            ASSERT_GT(FRAME_WIDTH * (fit.wholeScaleX + 1), v.width);
            ASSERT_GT(FRAME_HEIGHT * (fit.wholeScaleY + 1), v.height);
        }
    }
}

TEST(WindowFit, InitialWindowIs1280x960OrTheLargestFourByThreeThatFits) {
    struct Case {
        PixelSize usable;
        PixelSize expected;
    };
    const Case cases[] = {
        {{0, 0}, {1280, 960}},      {{1920, 1050}, {1280, 960}}, {{1366, 738}, {984, 738}},
        {{1280, 800}, {1066, 800}}, {{1024, 1280}, {1024, 768}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(initialWindowSize(c.usable), c.expected)
            << c.usable.width << "x" << c.usable.height;
    }
}

TEST(WindowWholeScale, EveryPixelBecomesAnExactBlock) {
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    for (std::size_t i = 0; i < FRAME_PIXELS; ++i) {
        frame[i] = static_cast<std::uint32_t>(i * 2654435761U);  // all different
    }
    struct Case {
        int x;
        int y;
    };
    for (const Case factor : {Case{1, 1}, Case{2, 3}, Case{3, 5}}) {
        const int width = FRAME_WIDTH * factor.x;
        const int height = FRAME_HEIGHT * factor.y;
        std::vector<std::uint32_t> enlarged(static_cast<std::size_t>(width * height), 0);
        enlargeByWholeFactors(ConstFrameView(frame.data(), FRAME_PIXELS), factor.x, factor.y,
                              enlarged);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(
                    enlarged[static_cast<std::size_t>(y * width + x)],
                    frame[static_cast<std::size_t>((y / factor.y) * FRAME_WIDTH + x / factor.x)])
                    << factor.x << "x" << factor.y << " at " << x << "," << y;
            }
        }
    }
}

TEST(WindowWholeScale, AMismatchedTargetIsLeftAlone) {
    const std::vector<std::uint32_t> frame(FRAME_PIXELS, 0);
    std::vector<std::uint32_t> tooSmall(FRAME_PIXELS * 2 - 1, 7);
    enlargeByWholeFactors(ConstFrameView(frame.data(), FRAME_PIXELS), 2, 1, tooSmall);
    EXPECT_EQ(tooSmall, std::vector<std::uint32_t>(FRAME_PIXELS * 2 - 1, 7));
}

// ---------------------------------------------------------------------------------------------
// Keys

KeyPress printable(char32_t character, bool shift = false, bool ctrl = false, bool alt = false,
                   bool altGr = false) {
    KeyPress press;
    press.cap = KeyPress::Cap::Printable;
    press.character = character;
    press.shift = shift;
    press.ctrl = ctrl;
    press.alt = alt;
    press.altGr = altGr;
    return press;
}

KeyPress cap(KeyPress::Cap which, bool shift = false, bool ctrl = false, bool alt = false) {
    KeyPress press;
    press.cap = which;
    press.shift = shift;
    press.ctrl = ctrl;
    press.alt = alt;
    return press;
}

KeyPress function(int number, bool shift = false, bool ctrl = false, bool alt = false) {
    KeyPress press = cap(KeyPress::Cap::Function, shift, ctrl, alt);
    press.functionNumber = number;
    return press;
}

PressMeaning key(Key k) {
    return PressMeaning{PressMeaning::Kind::DeliverKey, k};
}
const PressMeaning TYPES_TEXT{PressMeaning::Kind::TypesText, {}};
const PressMeaning NOTHING{PressMeaning::Kind::Nothing, {}};
const PressMeaning FULL_SCREEN{PressMeaning::Kind::ToggleFullScreen, {}};

TEST(WindowKeys, PressesMeanTheEditorsKeys) {
    using Cap = KeyPress::Cap;
    const bool S = true;  // shift
    const bool C = true;  // ctrl
    const bool A = true;  // left alt
    struct Case {
        const char* name;
        KeyPress press;
        PressMeaning expected;
    };
    const Case cases[] = {
        // Typing is left to the window's text, which knows Shift and the layout.
        {"a", printable('a'), TYPES_TEXT},
        {"Shift+a", printable('a', S), TYPES_TEXT},
        {"AltGr+q (@ on some layouts)", printable('q', false, false, false, true), TYPES_TEXT},
        {"a key of another layout", cap(Cap::Other), TYPES_TEXT},
        // Ctrl with a character key gives its control code.
        {"Ctrl+A", printable('a', false, C), key(Key::character(1))},
        {"Ctrl+C", printable('c', false, C), key(Key::character(3))},
        {"Ctrl+Shift+Z", printable('z', S, C), key(Key::character(26))},
        {"Ctrl+[", printable('[', false, C), key(Key::character(27))},
        {"Ctrl+\\", printable('\\', false, C), key(Key::character(28))},
        {"Ctrl+]", printable(']', false, C), key(Key::character(29))},
        {"Ctrl+^ (Ctrl+Shift+6)", printable('6', S, C), key(Key::character(30))},
        {"Ctrl+_ (Ctrl+Shift+-)", printable('-', S, C), key(Key::character(31))},
        {"Ctrl+2", printable('2', false, C), key(Key::character(0))},
        {"Ctrl+; has no code", printable(';', false, C), NOTHING},
        {"Ctrl+Alt+A", printable('a', false, C, A), NOTHING},
        {"Ctrl with a key of another layout", cap(Cap::Other, false, C), NOTHING},
        // Alt with a character key: the unshifted character with Alt.
        {"Alt+X", printable('x', false, false, A), key(Key::character('x', ALT))},
        {"Alt+Shift+X", printable('x', S, false, A), key(Key::character('x', ALT))},
        {"Alt+5", printable('5', false, false, A), key(Key::character('5', ALT))},
        {"Alt+=", printable('=', false, false, A), key(Key::character('=', ALT))},
        {"Alt+e acute", printable(U'\u00e9', false, false, A), NOTHING},
        // Enter, and the window's own Alt+Enter.
        {"Enter", cap(Cap::Enter), key(Key::character(ENTER))},
        {"Shift+Enter", cap(Cap::Enter, S), key(Key::character(ENTER))},
        {"Ctrl+Enter", cap(Cap::Enter, false, C), key(Key::character(CTRL_ENTER))},
        {"Alt+Enter", cap(Cap::Enter, false, false, A), FULL_SCREEN},
        // Keys with codes of their own.
        {"Backspace", cap(Cap::Backspace), key(Key::character(BACKSPACE))},
        {"Esc", cap(Cap::Escape), key(Key::character(ESCAPE))},
        {"Tab", cap(Cap::Tab), key(Key::character(TAB))},
        {"Shift+Tab", cap(Cap::Tab, S), key(Key::character(TAB, SHIFT))},
        // Named keys keep Ctrl and Alt; Shift changes nothing for them.
        {"Left", cap(Cap::Left), key(Key::named(KeyName::Left))},
        {"Shift+Left", cap(Cap::Left, S), key(Key::named(KeyName::Left))},
        {"Ctrl+Right", cap(Cap::Right, false, C), key(Key::named(KeyName::Right, CTRL))},
        {"Ctrl+End", cap(Cap::End, false, C), key(Key::named(KeyName::End, CTRL))},
        {"Ctrl+Home", cap(Cap::Home, false, C), key(Key::named(KeyName::Home, CTRL))},
        {"Alt+Home", cap(Cap::Home, false, false, A), key(Key::named(KeyName::Home, ALT))},
        {"Up", cap(Cap::Up), key(Key::named(KeyName::Up))},
        {"Down", cap(Cap::Down), key(Key::named(KeyName::Down))},
        {"Ins", cap(Cap::Insert), key(Key::named(KeyName::Insert))},
        {"Del", cap(Cap::Delete), key(Key::named(KeyName::Delete))},
        {"PgUp", cap(Cap::PageUp), key(Key::named(KeyName::PageUp))},
        {"Ctrl+PgDn", cap(Cap::PageDown, false, C), key(Key::named(KeyName::PageDown, CTRL))},
        {"Ctrl+PrtSc", cap(Cap::PrintScreen, false, C),
         key(Key::named(KeyName::PrintScreen, CTRL))},
        // Function keys with every modifier; beyond F12 nothing.
        {"F1", function(1), key(Key::function(1))},
        {"F12", function(12), key(Key::function(12))},
        {"Shift+F3", function(3, S), key(Key::function(3, SHIFT))},
        {"Ctrl+Alt+F10", function(10, false, C, A), key(Key::function(10, CTRL | ALT))},
        {"F13", function(13), NOTHING},
        // The break.
        {"Ctrl+Pause", cap(Cap::Pause, false, C), key(Key::named(KeyName::Break))},
        {"Pause", cap(Cap::Pause), NOTHING},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(meaningOfPress(c.press), c.expected) << c.name;
    }
}

TEST(WindowKeys, TypedTextBecomesCodePageCharacters) {
    struct Case {
        const char* name;
        std::string utf8;
        std::vector<std::uint8_t> codes;
    };
    const Case cases[] = {
        {"ASCII", "1 00", {'1', ' ', '0', '0'}},
        {"accented letters", "\u00e9\u00fc\u00c7", {130, 129, 128}},
        {"symbols of the code page", "\u00a3\u00bd\u2591\u03c0", {156, 171, 176, 227}},
        {"the house, code 127", "\u2302", {127}},
        {"characters the code page lacks", "\u20ac\u65e5x", {'x'}},
        {"symbols of control codes would act as keys",
         "\u2665\u266a\u25d8\u2642\u2195\u00b6\u00a7\u2190\u221f\u2022",
         {}},
        {"symbols of the control codes the editor types",
         "\u263a\u2666\u263c\u25ba\u25c4\u203c\u25ac\u21a8\u2191\u2193\u2192",
         {1, 4, 15, 16, 17, 19, 22, 23, 24, 25, 26}},
        {"control characters", std::string("\r\n\t\x1b\x7f", 5), {}},
        {"invalid bytes are skipped",
         "a\xff"
         "b\x80"
         "c",
         {'a', 'b', 'c'}},
        {"a cut-off sequence", "d\xc3", {'d'}},
        {"an overlong form",
         "\xc0\xaf"
         "e",
         {'e'}},
        {"a surrogate",
         "\xed\xa0\x80"
         "f",
         {'f'}},
        {"beyond Unicode",
         "\xf4\x90\x80\x80"
         "g",
         {'g'}},
    };
    for (const Case& c : cases) {
        std::vector<Key> expected;
        for (const std::uint8_t code : c.codes) {
            expected.push_back(Key::character(code));
        }
        EXPECT_EQ(keysOfTypedText(c.utf8), expected) << c.name;
    }
}

}  // namespace
}  // namespace monozero
