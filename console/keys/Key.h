#pragma once

#include <cstdint>

namespace monozero {

// One key press as the line editor sees it, independent of the device it came from.
//
// Ordinary typing, Enter (13), Backspace (8), Tab (9), Esc (27) and every Ctrl+letter arrive as
// KeyName::Character with their code-page-437 code: Ctrl+A is code 1, Ctrl+\ is 28, Ctrl+2 is 0.
// Keys that have no character code carry a name instead. Modifiers qualify either kind, so
// Alt+X is {Character, 'x', ALT}, Shift+Tab is {Character, 9, SHIFT} and Ctrl+Left is
// {Left, 0, CTRL}. Function keys carry their number 1 to 12 in `code`.
enum class KeyName : std::uint8_t {
    Character,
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
    Function,
    Break,  // Ctrl+Break (Ctrl+Pause)
    PrintScreen,
    Other,  // a key with no meaning to the editor
};

enum KeyModifier : std::uint8_t {
    NO_MODIFIER = 0,
    SHIFT = 1,
    CTRL = 2,
    ALT = 4,
};

struct Key {
    KeyName name = KeyName::Character;
    std::uint8_t code = 0;
    std::uint8_t modifiers = NO_MODIFIER;

    static constexpr Key character(std::uint8_t c, std::uint8_t mods = NO_MODIFIER) {
        return Key{KeyName::Character, c, mods};
    }
    static constexpr Key named(KeyName n, std::uint8_t mods = NO_MODIFIER) {
        return Key{n, 0, mods};
    }
    static constexpr Key function(std::uint8_t number, std::uint8_t mods = NO_MODIFIER) {
        return Key{KeyName::Function, number, mods};
    }

    bool operator==(const Key&) const = default;
};

// Control codes that the keyboard produces for the keys the editor names.
inline constexpr std::uint8_t CTRL_C = 3;
inline constexpr std::uint8_t BACKSPACE = 8;
inline constexpr std::uint8_t TAB = 9;
inline constexpr std::uint8_t CTRL_ENTER = 10;  // Ctrl+J
inline constexpr std::uint8_t ENTER = 13;
inline constexpr std::uint8_t ESCAPE = 27;

}  // namespace monozero
