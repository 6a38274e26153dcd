// The window back end without a window: the picture drawn from the screen, its fitting into a
// window, and what key presses and typed text mean.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen/Font.h"
#include "console/screen/Screen.h"
#include "console/backends/window/WholeScale.h"
#include "console/backends/window/WindowFit.h"
#include "console/backends/window/WindowFrame.h"
#include "console/backends/window/WindowKeys.h"

namespace monozero {
namespace {

// Pixels are 0xAARRGGBB with full alpha. Black is therefore 0xFF000000, not 0, and can be told
// from a pixel that was never written.
constexpr std::uint32_t BLACK = 0xFF000000U;
constexpr std::uint32_t BLUE = 0xFF0000AAU;
constexpr std::uint32_t LIGHT_GREY = 0xFFAAAAAAU;
constexpr std::uint32_t YELLOW = 0xFFFFFF55U;
constexpr std::uint32_t WHITE = 0xFFFFFFFFU;

// Owns one picture's pixels, row after row, and lends them to the drawing functions as views. A
// view points into this buffer and must not outlive the Frame.
class Frame {
  public:
    // The zero fill matches none of the colour constants, so a pixel the renderer left out fails
    // the comparisons.
    Frame() : pixels_(FRAME_PIXELS, 0) {}
    // Delegating to the default constructor sizes the buffer before a view of it is passed on. The
    // default cursor is one that is not shown.
    explicit Frame(const Screen& screen, const CursorView& cursor = {}) : Frame() {
        renderFrame(screen, cursor, view());
    }
    FrameView view() { return FrameView(pixels_.data(), FRAME_PIXELS); }
    ConstFrameView view() const { return ConstFrameView(pixels_.data(), FRAME_PIXELS); }
    // Takes pixel coordinates counted from 0 and does not check them: (150, 75) is index 75 * 640
    // + 150 = 48150.
    std::uint32_t at(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * FRAME_WIDTH + static_cast<std::size_t>(x)];
    }
    // The pixel row `y` (0 to 7) of text cell (row, column).
    std::vector<std::uint32_t> cellRow(int row, int column, int y) const {
        std::vector<std::uint32_t> pixels;
        for (int x = 0; x < 8; ++x) {
            // Cells count from 1 and pixels from 0, so cell (3, 10) starts at x = 72, y = 16.
            pixels.push_back(at((column - 1) * 8 + x, (row - 1) * 8 + y));
        }
        return pixels;
    }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

  private:
    std::vector<std::uint32_t> pixels_;
};

// Eight pixels of one colour, the form in which cellRow returns a plain cell row.
std::vector<std::uint32_t> row(std::uint32_t colour) {
    return std::vector<std::uint32_t>(8, colour);
}

// ---------------------------------------------------------------------------------------------
// The picture

TEST(WindowFrameText, EveryCellShowsItsGlyphInTheCellsColours) {
    Screen screen;
    screen.setAttribute(0x1E);  // yellow on blue
    // Besides letters these include 1 and 15, which are control codes elsewhere but have glyphs on
    // the screen, and the two high codes 219 and 255.
    const std::vector<std::uint8_t> codes = {'A', 'g', 15, 219, 1, 255};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        screen.writeCell(3, static_cast<int>(10 + i), codes[i]);
    }
    const Frame frame(screen);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const Glyph& glyph = glyphOf(codes[i]);
        for (int y = 0; y < 8; ++y) {
            std::vector<std::uint32_t> expected;
            for (int x = 0; x < 8; ++x) {
                // The highest bit of a glyph byte is the leftmost pixel: 0x80 lights x = 0 only,
                // and 0x01 lights x = 7.
                const bool lit = ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1U) != 0;
                expected.push_back(lit ? YELLOW : BLUE);
            }
            EXPECT_EQ(frame.cellRow(3, static_cast<int>(10 + i), y), expected)
                << "code " << int{codes[i]} << ", pixel row " << y;
        }
    }
    // The cells around keep the start-up colours: a blank in light grey on black.
    for (int y = 0; y < 8; ++y) {
        // The cell directly left of the first glyph catches drawing or colour that spills over;
        // the last cell of the screen stands for the untouched rest.
        EXPECT_EQ(frame.cellRow(3, 9, y), row(BLACK));
        EXPECT_EQ(frame.cellRow(25, 80, y), row(BLACK));
    }
}

// The underline cursor is drawn in the cell's foreground colour, so it shows each attribute's
// two colours even on a blank cell, whatever the font.
TEST(WindowFrameText, AttributesGiveForegroundAndBackground) {
    struct Case {
        std::uint8_t attribute;
        std::uint32_t foreground;
        std::uint32_t background;
    };
    // The low four bits choose the foreground, the next three the background, and the top bit is
    // the blink. 0x1E is colour 14 on colour 1. 0xF1 is colour 1 on colour 7, not on 15, because
    // the blink bit does not brighten the background.
    const Case cases[] = {
        {0x07, LIGHT_GREY, BLACK}, {0x1E, YELLOW, BLUE},
        {0x70, BLACK, LIGHT_GREY}, {0x8F, WHITE, BLACK},  // blinking is shown steady
        {0xF1, BLUE, LIGHT_GREY},
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.setAttribute(c.attribute);
        screen.writeCell(5, 5, ' ');
        const Frame frame(screen, CursorView{true, 5, 5, false});
        // Pixel row 0 is above the underline and so shows the background; row 7 is inside it and
        // shows the foreground.
        EXPECT_EQ(frame.cellRow(5, 5, 0), row(c.background)) << int{c.attribute};
        EXPECT_EQ(frame.cellRow(5, 5, 7), row(c.foreground)) << int{c.attribute};
    }
}

TEST(WindowFrameGraphics, LitPixelsAreWhiteInBitmapOrder) {
    Screen screen;
    screen.enterGraphics();
    // The points sit on either side of a byte boundary (7 and 8), in the first and last corner,
    // and somewhere inside, so a reversed bit order or a wrong row offset moves at least one of
    // them.
    const std::vector<std::pair<int, int>> lit = {{0, 0}, {7, 0}, {8, 0}, {639, 199}, {150, 75}};
    for (const auto& [x, y] : lit) {
        screen.setPixel(x, y, true);
    }
    const Frame frame(screen);
    std::size_t litCount = 0;
    for (const std::uint32_t pixel : frame.pixels()) {
        ASSERT_TRUE(pixel == WHITE || pixel == BLACK);
        litCount += pixel == WHITE ? 1 : 0;
    }
    // The count together with the check of each point proves that no other pixel is lit.
    EXPECT_EQ(litCount, lit.size());
    for (const auto& [x, y] : lit) {
        EXPECT_EQ(frame.at(x, y), WHITE) << x << "," << y;
    }
}

// The cursor is drawn over the picture at presentation time, in the shapes the editor asks for,
// and only on its own cell.
TEST(WindowFrameCursor, ShapesOnBothScreens) {
    // The row range includes both ends and counts from the top of the cell.
    struct Case {
        const char* name;
        bool graphics;
        bool insert;
        int firstRow;  // pixel rows of the cell the cursor changes
        int lastRow;
    };
    const Case cases[] = {
        {"text, insert off: underline", false, false, 6, 7},
        {"text, insert on: lower half", false, true, 4, 7},
        {"graphics, insert off: whole cell inverted", true, false, 0, 7},
        {"graphics, insert on: lower half inverted", true, true, 4, 7},
    };
    for (const Case& c : cases) {
        Screen screen;
        if (c.graphics) {
            screen.enterGraphics();
            // A pattern in the cell and beside it, so that inversion is told from painting.
            for (int x = 8 * 9; x < 8 * 11; x += 3) {
                for (int y = 8 * 6; y < 8 * 7; ++y) {
                    screen.setPixel(x, y, true);
                }
            }
        } else {
            screen.writeCell(7, 10, 'W');
        }
        // The same screen is drawn without and with the cursor, so the first picture is the
        // reference for the second.
        const Frame plain(screen);
        const Frame withCursor(screen, CursorView{true, 7, 10, c.insert});
        // The whole picture is walked, not just the cell, so that a stray pixel anywhere is found.
        for (int y = 0; y < FRAME_HEIGHT; ++y) {
            for (int x = 0; x < FRAME_WIDTH; ++x) {
                // Cell (7, 10) begins at x = (10 - 1) * 8 = 72 and y = (7 - 1) * 8 = 48. Only the
                // rows of the cursor's shape are added to that, so the upper part of the cell must
                // stay as it was.
                const bool inCell =
                    x >= 72 && x < 80 && y >= 48 + c.firstRow && y <= 48 + c.lastRow;
                std::uint32_t expected = plain.at(x, y);
                if (inCell) {
                    // On the text screen the cursor paints over the glyph in the cell's
                    // foreground, here the start-up light grey. On the graphics screen it swaps
                    // white and black, so lit pixels under it stay visible as dark ones.
                    expected = c.graphics ? (expected == WHITE ? BLACK : WHITE) : LIGHT_GREY;
                }
                // Fatal, because one misplaced cursor could otherwise report thousands of pixels.
                ASSERT_EQ(withCursor.at(x, y), expected) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(WindowFrameCursor, HiddenCursorChangesNothingAndPendingWrapShowsOnColumn80) {
    Screen screen;
    screen.writeCell(4, 80, 'X');
    const Frame plain(screen);
    // The insert flag is set here, yet a hidden cursor has no shape at all.
    EXPECT_EQ(Frame(screen, CursorView{false, 4, 80, true}).pixels(), plain.pixels());

    // Column 81 is where the cursor stands after column 80 was filled and before the next
    // character wraps. There is no such cell, so it is drawn on column 80 of the same row.
    const Frame pending(screen, CursorView{true, 4, 81, false});
    const Frame onColumn80(screen, CursorView{true, 4, 80, false});
    EXPECT_EQ(pending.pixels(), onColumn80.pixels());
    // Without this, the comparison above would also hold if neither cursor had been drawn.
    EXPECT_NE(pending.pixels(), plain.pixels());
}

TEST(WindowFrame, SurroundIsTheBorderOnTextAndDarkOnGraphics) {
    Screen screen;
    EXPECT_EQ(surroundColour(screen), BLACK);
    screen.setBorder(1);
    EXPECT_EQ(surroundColour(screen), BLUE);
    screen.enterGraphics();
    // Set again after the switch, so that the dark surround cannot be explained by a border that
    // entering graphics had reset.
    screen.setBorder(1);
    EXPECT_EQ(surroundColour(screen), BLACK);
}

// ---------------------------------------------------------------------------------------------
// Fitting the picture into the window

TEST(WindowFit, KnownWindows) {
    // A largest texture of {} sets no limit. The expected fit holds the picture's rectangle in the
    // window, then the whole factors across and down.
    struct Case {
        PixelSize window;
        PixelSize largestTexture;
        PictureFit expected;
    };
    // For 1920x1080 the height decides: 1080 * 4 / 3 = 1440 wide, leaving (1920 - 1440) / 2 = 240
    // on the left, with factors 1440 / 640 = 2 and 1080 / 200 = 5. A 2048 texture lowers the
    // factor of the 2880 wide picture from 4 to 3, since 4 * 640 = 2560 is too wide, but leaves 10
    // * 200 = 2000 alone. A window without area gives an empty fit.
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
    // The odd steps alternate even and odd sizes, so the rounding of halves and thirds is
    // exercised in both directions. The smallest windows are below the 640x200 picture itself.
    for (int width = 64; width <= 4000; width += 37) {
        for (int height = 48; height <= 2400; height += 29) {
            const PictureFit fit = fitPicture({width, height});
            const PixelRect& v = fit.viewport;
            // Adds the window's size to the message of any assertion below that fails.
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            ASSERT_GE(v.x, 0);
            ASSERT_GE(v.y, 0);
            ASSERT_LE(v.x + v.width, width);
            ASSERT_LE(v.y + v.height, height);
            // Filling one direction, centred in the other to within a pixel.
            ASSERT_TRUE(v.width == width || v.height == height);
            // An odd remainder cannot be halved: 2560 - 2133 = 427 leaves 213 on one side and 214
            // on the other.
            ASSERT_LE(std::abs((width - v.width - v.x) - v.x), 1);
            ASSERT_LE(std::abs((height - v.height - v.y) - v.y), 1);
            // Cross-multiplied to avoid fractions. Rounding down loses less than a pixel, which is
            // under 3 here for the width and under 4 for the height; 266x200 gives 798 against
            // 800.
            ASSERT_LT(std::abs(v.width * 3 - v.height * 4), 4);
            // The whole factors are the largest that fit, and never below 1.
            ASSERT_GE(fit.wholeScaleX, 1);
            ASSERT_GE(fit.wholeScaleY, 1);
            // A factor of 1 is exempt, because a window narrower than 640 pixels cannot hold even
            // the unenlarged picture.
            ASSERT_TRUE(fit.wholeScaleX == 1 || fit.enlargedSize().width <= v.width);
            ASSERT_TRUE(fit.wholeScaleY == 1 || fit.enlargedSize().height <= v.height);
            // One step more would not fit. This holds because no texture limit is passed, which
            // could keep the factor lower.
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
    // A usable area of {0, 0} gives the full 1280x960. Otherwise the size only shrinks: 1366x738
    // is limited by its height to 738 * 4 / 3 = 984 wide, and 1024x1280 by its width to 1024 * 3 /
    // 4 = 768 high.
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
    Frame frame;
    for (std::size_t i = 0; i < FRAME_PIXELS; ++i) {
        // The multiplier is odd, so the products stay distinct even after being cut to 32 bits. A
        // block copied from the wrong source pixel therefore cannot match by chance.
        frame.view()[i] = static_cast<std::uint32_t>(i * 2654435761U);  // all different
    }
    struct Case {
        int x;
        int y;
    };
    // The first pair is a plain copy. The others differ across and down, so exchanged factors
    // would be noticed.
    for (const Case factor : {Case{1, 1}, Case{2, 3}, Case{3, 5}}) {
        const int width = FRAME_WIDTH * factor.x;
        const int height = FRAME_HEIGHT * factor.y;
        std::vector<std::uint32_t> enlarged(static_cast<std::size_t>(width * height), 0);
        enlargeByWholeFactors(frame.view(), factor.x, factor.y, enlarged);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Whole division leads back to the source pixel: with factors 3 and 5, target (7,
                // 11) comes from (7 / 3, 11 / 5) = (2, 2).
                ASSERT_EQ(enlarged[static_cast<std::size_t>(y * width + x)],
                          frame.at(x / factor.x, y / factor.y))
                    << factor.x << "x" << factor.y << " at " << x << "," << y;
            }
        }
    }
}

TEST(WindowWholeScale, AMismatchedTargetIsLeftAlone) {
    const Frame frame;
    // One pixel short of what factors 2 and 1 need. The fill value 7 shows that nothing is
    // written, not even the part that would have fitted.
    std::vector<std::uint32_t> tooSmall(FRAME_PIXELS * 2 - 1, 7);
    enlargeByWholeFactors(frame.view(), 2, 1, tooSmall);
    EXPECT_EQ(tooSmall, std::vector<std::uint32_t>(FRAME_PIXELS * 2 - 1, 7));
}

// ---------------------------------------------------------------------------------------------
// Keys

KeyPress printable(char32_t character, bool shift = false, bool ctrl = false, bool alt = false,
                   bool altGr = false) {
    KeyPress press;
    press.cap = KeyPress::Cap::Printable;
    // This is the character of the key without Shift, with Shift given apart: Ctrl+^ is '6' with
    // shift set, not '^'.
    press.character = character;
    press.shift = shift;
    press.ctrl = ctrl;
    press.alt = alt;
    press.altGr = altGr;
    return press;
}

// For keys that are known by their place rather than a character. altGr keeps its default, and a
// function key needs its number as well.
KeyPress cap(KeyPress::Cap which, bool shift = false, bool ctrl = false, bool alt = false) {
    KeyPress press;
    press.cap = which;
    press.shift = shift;
    press.ctrl = ctrl;
    press.alt = alt;
    return press;
}

// The number is not checked, so that keys beyond F12 can be made too.
KeyPress function(int number, bool shift = false, bool ctrl = false, bool alt = false) {
    KeyPress press = cap(KeyPress::Cap::Function, shift, ctrl, alt);
    press.functionNumber = number;
    return press;
}

PressMeaning key(Key k) {
    return PressMeaning{PressMeaning::Kind::DeliverKey, k};
}
// Meanings that deliver no key carry a default one, so they differ only in their kind.
const PressMeaning TYPES_TEXT{PressMeaning::Kind::TypesText, {}};
const PressMeaning NOTHING{PressMeaning::Kind::Nothing, {}};
const PressMeaning FULL_SCREEN{PressMeaning::Kind::ToggleFullScreen, {}};

TEST(WindowKeys, PressesMeanTheEditorsKeys) {
    using Cap = KeyPress::Cap;
    // Names for the positional flags, so that a true in the table shows which modifier it is.
    const bool S = true;  // shift
    const bool C = true;  // ctrl
    const bool A = true;  // left alt
    struct Case {
        const char* name;
        KeyPress press;
        PressMeaning expected;
    };
    // A letter's control code is its place in the alphabet, with or without Shift, so z gives 26.
    // '[', '\\' and ']' continue with 27 to 29, while 30, 31 and 0 come from the keys 6, - and 2.
    // Alt, unlike Ctrl, keeps the character and adds a modifier, but accepts no accented letter.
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
        // Codes of the code page, not Unicode. An empty list means that the text gives no keys.
        std::vector<std::uint8_t> codes;
    };
    // Refused symbols have codes that mean something as keys: the heart is 3 (Ctrl+C), the note 13
    // (Enter), the left arrow 27 (Esc). The house passes as 127 although the raw byte 0x7F is
    // dropped. Damaged UTF-8 costs only its own bytes, and reading goes on with the next good one.
    // Some literals are split because a hex escape would take a following letter such as b as one
    // more digit.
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
            // Typed characters carry no modifiers, since Shift is already contained in the text.
            expected.push_back(Key::character(code));
        }
        EXPECT_EQ(keysOfTypedText(c.utf8), expected) << c.name;
    }
}

}  // namespace
}  // namespace monozero
