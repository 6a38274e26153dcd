#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "console/keys/Key.h"

namespace monozero {

// A key press as a display of its own reports it (the window, the page), reduced to what
// decides its meaning to the editor. Such a display also reports the text a press types,
// separately; see meaningOfPress.
struct KeyPress {
    enum class Cap : std::uint8_t {
        Printable,  // a key that gives a character; `character` says which
        Enter,
        Backspace,
        Tab,
        Escape,
        Left,
        Right,
        Up,
        Down,
        Home,
        End,
        Insert,
        Delete,
        PageUp,
        PageDown,
        Function,  // `functionNumber` 1 to 12
        Pause,
        PrintScreen,
        Other,  // no meaning to the editor; alone it types the text it gives, if any
    };
    Cap cap = Cap::Other;
    char32_t character = 0;  // Printable: what the key gives without modifiers: 'a', '2', '\\'
    int functionNumber = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;    // the left Alt key
    bool altGr = false;  // the right Alt key, which types characters on many layouts
};

// What a press means. Plain typing is left to the text the display reports for the press, which
// knows the layout, Shift and dead keys; every other press either becomes a key here or means
// nothing, and then the text it may also produce (Alt+x gives "x") must not be typed.
struct PressMeaning {
    enum class Kind : std::uint8_t {
        DeliverKey,        // `key` goes to the editor; the press's text is not typed
        TypesText,         // the press's text is typed; nothing else
        Nothing,           // neither
        ToggleFullScreen,  // Alt+Enter, the display's own key
    };
    Kind kind = Kind::Nothing;
    Key key{};
    bool operator==(const PressMeaning&) const = default;
};

PressMeaning meaningOfPress(const KeyPress& press);

// The keys of text typed into the display, given in UTF-8: each character that code page 437
// has becomes a character key with its code. Characters it lacks, invalid UTF-8, control
// characters, and the code page's symbols of the control codes that the editor does not type
// (which would otherwise arrive as Enter, Backspace or a break) are dropped.
std::vector<Key> keysOfTypedText(std::string_view utf8);

}  // namespace monozero
