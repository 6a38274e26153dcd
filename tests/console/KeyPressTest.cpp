// What key presses and typed text mean to the editor, for the displays that report key caps.
#include "console/platform/KeyPress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace monozero {
namespace {

// Builds the press of a key that carries a character. The character is the one the key gives
// without Shift, so a capital A is 'a' with shift set and ^ is '6' with shift set. altGr is kept
// apart from alt because the results differ: AltGr types text, left Alt delivers a key.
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

// For keys without a character: character, functionNumber and altGr keep their defaults. Function
// keys go through function() below, which adds the number.
KeyPress cap(KeyPress::Cap which, bool shift = false, bool ctrl = false, bool alt = false) {
    KeyPress press;
    press.cap = which;
    press.shift = shift;
    press.ctrl = ctrl;
    press.alt = alt;
    return press;
}

// Does not check the number, so the table can also build F13, one past the last key that has a
// meaning.
KeyPress function(int number, bool shift = false, bool ctrl = false, bool alt = false) {
    KeyPress press = cap(KeyPress::Cap::Function, shift, ctrl, alt);
    press.functionNumber = number;
    return press;
}

// Of the meanings used in the table this is the one that carries a key; the three constants below
// leave the key at its default.
PressMeaning key(Key k) {
    return PressMeaning{PressMeaning::Kind::DeliverKey, k};
}
const PressMeaning TYPES_TEXT{PressMeaning::Kind::TypesText, {}};
const PressMeaning NOTHING{PressMeaning::Kind::Nothing, {}};
const PressMeaning FULL_SCREEN{PressMeaning::Kind::ToggleFullScreen, {}};

// A control code is the low five bits of the character Ctrl is held with: c is 99, and 99 - 96 =
// 3. The rule must not be applied to every character: for ; (59) the five bits would give 27, the
// code of Ctrl+[, yet that press means nothing. 6 and - need Shift because codes 30 and 31 belong
// to ^ and _.
TEST(KeyPress, PressesMeanTheEditorsKeys) {
    using Cap = KeyPress::Cap;
    // Names for the positional flags, which follow in the order shift, ctrl, alt. A false holds
    // the place of a modifier that is not pressed but comes before one that is.
    const bool S = true;  // shift
    const bool C = true;  // ctrl
    const bool A = true;  // left alt
    struct Case {
        const char* name;
        KeyPress press;
        PressMeaning expected;
    };
    // Ctrl and Alt together cancel a character key, while a function key keeps both. Shift
    // survives on Tab and the function keys, where it makes a different key, but not on Enter.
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

// A character of the code page becomes one key, however many UTF-8 bytes it takes: é is two bytes
// and gives the single code 130. What cannot be typed is dropped without a substitute, and the
// characters around it still come through.
TEST(KeyPress, TypedTextBecomesCodePageCharacters) {
    struct Case {
        const char* name;
        // Raw bytes, valid or not. Some literals below are split after a hex escape because \x
        // takes in the hex digits that follow: in "\xffb" the b would become part of the number.
        std::string utf8;
        std::vector<std::uint8_t> codes;
    };
    // The dropped symbols stand on codes the editor acts on: ♥ is 3 in code page 437, the same as
    // Ctrl+C, and ♪ is 13, the same as Enter. Code 127 comes from the house but not from the
    // control character 0x7f. C0 AF is a two-byte form of '/', ED A0 80 encodes D800, and F4 90 80
    // 80 encodes 110000, one past the last code point; none may yield a key.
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
        // The expected keys carry no modifiers, so the codes alone describe them. The vectors are
        // compared in order and length, so an extra key fails too.
        std::vector<Key> expected;
        for (const std::uint8_t code : c.codes) {
            expected.push_back(Key::character(code));
        }
        EXPECT_EQ(keysOfTypedText(c.utf8), expected) << c.name;
    }
}

}  // namespace
}  // namespace monozero
