#include "console/backends/web/private/BrowserKeys.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "console/platform/KeyPress.h"
#include "console/platform/Utf8.h"

namespace monozero {

namespace {

using Cap = KeyPress::Cap;

constexpr int HIGHEST_FUNCTION_KEY = 12;

// The keys that the browser names, by their `key` value.
constexpr std::array<std::pair<std::string_view, Cap>, 17> NAMED_CAPS{{
    {"Enter", Cap::Enter},
    {"Backspace", Cap::Backspace},
    {"Tab", Cap::Tab},
    {"Escape", Cap::Escape},
    {"ArrowLeft", Cap::Left},
    {"ArrowRight", Cap::Right},
    {"ArrowUp", Cap::Up},
    {"ArrowDown", Cap::Down},
    {"Home", Cap::Home},
    {"End", Cap::End},
    {"Insert", Cap::Insert},
    {"Delete", Cap::Delete},
    {"PageUp", Cap::PageUp},
    {"PageDown", Cap::PageDown},
    {"Pause", Cap::Pause},
    {"Cancel", Cap::Pause},  // Ctrl+Pause, as some systems name Ctrl+Break
    {"PrintScreen", Cap::PrintScreen},
}};

std::optional<int> functionNumberOf(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') {
        return std::nullopt;
    }
    int number = 0;
    for (const char digit : key.substr(1)) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        number = number * 10 + (digit - '0');
    }
    if (number < 1 || number > HIGHEST_FUNCTION_KEY) {
        return std::nullopt;
    }
    return number;
}

// The character of a physical key on the US layout, for Ctrl and Alt combinations on layouts
// whose letters are not Latin (Ctrl+C is the break on a Russian keyboard too).
char32_t usCharacterOf(std::string_view code) {
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<char32_t>(code[3] - 'A' + 'a');
    }
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
        return static_cast<char32_t>(code[5]);
    }
    constexpr std::array<std::pair<std::string_view, char32_t>, 11> PUNCTUATION{{
        {"Minus", '-'},
        {"Equal", '='},
        {"BracketLeft", '['},
        {"BracketRight", ']'},
        {"Backslash", '\\'},
        {"Semicolon", ';'},
        {"Quote", '\''},
        {"Backquote", '`'},
        {"Comma", ','},
        {"Period", '.'},
        {"Slash", '/'},
    }};
    for (const auto& [name, character] : PUNCTUATION) {
        if (code == name) {
            return character;
        }
    }
    return 0;
}

// The one character that `key` consists of, if it is one.
std::optional<char32_t> singleCharacter(std::string_view key) {
    const std::u32string characters = decodeUtf8(key);
    if (characters.size() != 1) {
        return std::nullopt;
    }
    return characters.front();
}

KeyPress keyPressOf(const BrowserKey& event) {
    KeyPress press;
    press.shift = event.shift;
    // AltGr is reported by some systems as Ctrl+Alt as well; it only types characters.
    press.altGr = event.altGraph;
    press.ctrl = event.ctrl && !event.altGraph;
    press.alt = event.alt && !event.altGraph;

    for (const auto& [name, cap] : NAMED_CAPS) {
        if (event.key == name) {
            press.cap = cap;
            if (name == "Cancel") {
                press.ctrl = true;
            }
            return press;
        }
    }
    if (const auto number = functionNumberOf(event.key)) {
        press.cap = Cap::Function;
        press.functionNumber = *number;
        return press;
    }
    const auto character = singleCharacter(event.key);
    if (!character) {
        return press;  // a modifier alone, a dead key, a key the browser cannot identify
    }
    press.cap = Cap::Printable;
    char32_t unshifted = *character;
    if (unshifted >= 'A' && unshifted <= 'Z') {
        unshifted = unshifted - 'A' + 'a';
    }
    if ((press.ctrl || press.alt) && unshifted >= 0x80) {
        unshifted = usCharacterOf(event.code);
    }
    press.character = unshifted;
    return press;
}

}  // namespace

std::vector<Key> keysOfBrowserKey(const BrowserKey& event) {
    const PressMeaning meaning = meaningOfPress(keyPressOf(event));
    switch (meaning.kind) {
        case PressMeaning::Kind::DeliverKey:
            return {meaning.key};
        case PressMeaning::Kind::TypesText:
            return singleCharacter(event.key) ? keysOfTypedText(event.key) : std::vector<Key>{};
        case PressMeaning::Kind::Nothing:
        case PressMeaning::Kind::ToggleFullScreen:
            break;
    }
    return {};
}

}  // namespace monozero
