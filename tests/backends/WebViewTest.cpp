// The page's back end without a browser: what key events mean and the clock setting.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/backends/web/private/BrowserKeys.h"
#include "console/backends/web/private/ClockSetting.h"
#include "console/keys/Key.h"

namespace monozero {
namespace {

// An event and the keys it must give. An empty list means that the event gives the editor nothing.
struct KeyCase {
    const char* name;
    BrowserKey event;
    std::vector<Key> expected;
};

// The first string is what the key types or its name, in UTF-8; the second is its physical place
// on the keyboard. The modifier flags keep their defaults.
BrowserKey plain(const char* key, const char* code) {
    return BrowserKey{key, code};
}
BrowserKey withCtrl(const char* key, const char* code) {
    BrowserKey event{key, code};
    event.ctrl = true;
    return event;
}
BrowserKey withAlt(const char* key, const char* code) {
    BrowserKey event{key, code};
    event.alt = true;
    return event;
}

TEST(BrowserKeys, EventsGiveTheEditorsKeys) {
    BrowserKey shiftTab = plain("Tab", "Tab");
    shiftTab.shift = true;
    BrowserKey ctrlLeft = withCtrl("ArrowLeft", "ArrowLeft");
    BrowserKey altGraphAt = plain("@", "KeyQ");  // AltGr+Q on a German layout, as Windows says
    // Ctrl and Alt are both reported along with AltGr. The expected key is a bare @, so the AltGr
    // flag must win over the other two, or the character would be taken for a command.
    altGraphAt.ctrl = true;
    altGraphAt.alt = true;
    altGraphAt.altGraph = true;
    BrowserKey shiftedLetter = plain("A", "KeyA");
    // Shift is already contained in the capital, so the expected key carries no SHIFT. Tab types
    // the same character either way and therefore keeps the modifier.
    shiftedLetter.shift = true;
    // On the keypad the name decides, not the place: Numpad7 gives a digit when the event says 7,
    // and Numpad1 gives End when it says End. With Ctrl the place can decide instead: the Cyrillic
    // letter on KeyC still gives Ctrl+C. Other letters are turned from UTF-8 into their code-page
    // code, as U+00E9 into 130. The heart would become code 3, which is Ctrl+C, so it gives no
    // key.
    const KeyCase cases[] = {
        {"a letter", plain("a", "KeyA"), {Key::character('a')}},
        {"a capital", shiftedLetter, {Key::character('A')}},
        {"a digit on the keypad", plain("7", "Numpad7"), {Key::character('7')}},
        {"a blank", plain(" ", "Space"), {Key::character(' ')}},
        {"a code-page letter", plain("\xC3\xA9", "KeyE"), {Key::character(130)}},  // e acute
        {"a character the code page lacks", plain("\xE2\x82\xAC", "KeyE"), {}},    // euro
        {"a control symbol the editor types", plain("\xE2\x98\xBC", ""), {Key::character(15)}},
        {"a control symbol of a command", plain("\xE2\x99\xA5", ""), {}},  // heart, Ctrl+C
        {"Enter", plain("Enter", "Enter"), {Key::character(ENTER)}},
        {"Enter on the keypad", plain("Enter", "NumpadEnter"), {Key::character(ENTER)}},
        {"Ctrl+Enter", withCtrl("Enter", "Enter"), {Key::character(CTRL_ENTER)}},
        {"Alt+Enter, the page's full screen", withAlt("Enter", "Enter"), {}},
        {"Backspace", plain("Backspace", "Backspace"), {Key::character(BACKSPACE)}},
        {"Escape", plain("Escape", "Escape"), {Key::character(ESCAPE)}},
        {"Shift+Tab", shiftTab, {Key::character(TAB, SHIFT)}},
        {"an arrow", plain("ArrowRight", "ArrowRight"), {Key::named(KeyName::Right)}},
        {"Ctrl+Left", ctrlLeft, {Key::named(KeyName::Left, CTRL)}},
        {"Home", plain("Home", "Home"), {Key::named(KeyName::Home)}},
        {"End on the keypad", plain("End", "Numpad1"), {Key::named(KeyName::End)}},
        {"Insert", plain("Insert", "Insert"), {Key::named(KeyName::Insert)}},
        {"Delete", plain("Delete", "Delete"), {Key::named(KeyName::Delete)}},
        {"F1", plain("F1", "F1"), {Key::function(1)}},
        {"F12", plain("F12", "F12"), {Key::function(12)}},
        {"F13, beyond the PC's keys", plain("F13", "F13"), {}},
        {"Ctrl+C, the break", withCtrl("c", "KeyC"), {Key::character(CTRL_C)}},
        {"Ctrl+C on a Russian layout", withCtrl("\xD1\x81", "KeyC"), {Key::character(CTRL_C)}},
        {"Ctrl+Pause", withCtrl("Pause", "Pause"), {Key::named(KeyName::Break)}},
        {"Ctrl+Break named Cancel", withCtrl("Cancel", "Pause"), {Key::named(KeyName::Break)}},
        {"Pause alone", plain("Pause", "Pause"), {}},
        {"Ctrl+T, the key legend", withCtrl("t", "KeyT"), {Key::character(20)}},
        {"Alt+X", withAlt("x", "KeyX"), {Key::character('x', ALT)}},
        {"AltGr types its character", altGraphAt, {Key::character('@')}},
        {"a modifier alone", plain("Shift", "ShiftLeft"), {}},
        {"a dead key", plain("Dead", "BracketLeft"), {}},
        {"an unidentified key", plain("Unidentified", ""), {}},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(keysOfBrowserKey(c.event), c.expected) << c.name;
    }
}

TEST(ClockSetting, ReadsTheTimeOfDayWithOrWithoutHundredths) {
    struct Case {
        const char* text;
        std::optional<TimeOfDay> expected;
    };
    // Each field needs exactly two digits, within 23, 59 and 59. Hundredths may be left out, but
    // if present they need a full stop and two digits, so 12:34:56.7 is refused. Left out, they
    // read as 0.
    const Case cases[] = {
        {"12:34:56", TimeOfDay{12, 34, 56, 0}},
        {"00:00:00.00", TimeOfDay{0, 0, 0, 0}},
        {"23:59:59.99", TimeOfDay{23, 59, 59, 99}},
        {"24:00:00", std::nullopt},
        {"12:60:00", std::nullopt},
        {"12:00:60", std::nullopt},
        {"1:02:03", std::nullopt},
        {"12:34:56.7", std::nullopt},
        {"12:34:56,78", std::nullopt},
        {"12-34-56", std::nullopt},
        {"12:34:5x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto read = parseClockSetting(c.text);
        // Must stop the test on a mismatch: the lines below read the expected value whenever a
        // time was parsed, and it could be empty.
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(read->hour, c.expected->hour) << c.text;
            EXPECT_EQ(read->minute, c.expected->minute) << c.text;
            EXPECT_EQ(read->second, c.expected->second) << c.text;
            EXPECT_EQ(read->hundredths, c.expected->hundredths) << c.text;
        }
    }
}

// The setting as the page's address gives it, every byte of it: a value that only begins with a
// time (a NUL and more after it, from %00) is refused like any other, and said to be.
TEST(ClockSetting, ThePageSettingIsATimeWholeOrRefused) {
    using namespace std::string_view_literals;
    // Three outcomes are possible here: an empty setting freezes nothing and is not refused, a
    // valid time is frozen, and anything else is refused with no time.
    struct Case {
        // A view keeps its length, so bytes after a NUL still count; a plain C string would end
        // there.
        std::string_view setting;
        std::optional<TimeOfDay> frozen;
        bool refused;
    };
    // The sv suffix keeps the NULs inside the literals: the one with junk is 13 bytes long, not 8.
    // The NUL before 12:34:56 is a literal of its own because written together the escape would
    // swallow the digits and become \012, a newline.
    const Case cases[] = {
        {""sv, std::nullopt, false},
        {"12:34:56"sv, TimeOfDay{12, 34, 56, 0}, false},
        {"12:34:56.78"sv, TimeOfDay{12, 34, 56, 78}, false},
        {"12:34:56\0junk"sv, std::nullopt, true},
        {"12:34:56.78\0"sv, std::nullopt, true},
        {"\0"sv, std::nullopt, true},
        {"\0"
         "12:34:56"sv,
         std::nullopt, true},
        {"noon"sv, std::nullopt, true},
    };
    for (const Case& c : cases) {
        const PageClock clock = readPageClock(c.setting);
        // The length goes into the message because a NUL in the setting may not be visible when
        // printed.
        EXPECT_EQ(clock.refused, c.refused) << c.setting.size() << " bytes: " << c.setting;
        ASSERT_EQ(clock.frozen.has_value(), c.frozen.has_value()) << c.setting;
        if (clock.frozen) {
            EXPECT_EQ(clock.frozen->hour, c.frozen->hour);
            EXPECT_EQ(clock.frozen->minute, c.frozen->minute);
            EXPECT_EQ(clock.frozen->second, c.frozen->second);
            EXPECT_EQ(clock.frozen->hundredths, c.frozen->hundredths);
        }
    }
}

}  // namespace
}  // namespace monozero
