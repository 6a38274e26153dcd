/*
 * Turns one reported key press into an instruction for the display: hand a key to the editor, let
 * the press's text be typed, switch full screen, or do nothing. meaningOfPress chooses by the cap;
 * printable keys and Enter have rules of their own, and the other caps become keys that carry the
 * modifiers that count for them. Typed text takes a separate path through keysOfTypedText, which
 * decodes it and keeps the characters that typedCode accepts. No state is kept between presses.
 */
#include "console/platform/KeyPress.h"

#include <optional>

#include "console/platform/TypedCharacter.h"
#include "console/platform/Utf8.h"

namespace monozero {

namespace {

using Cap = KeyPress::Cap;
using Kind = PressMeaning::Kind;

// The space. A smaller character value, including the default 0 of a press that names no
// character, gives no Alt key.
constexpr std::uint8_t FIRST_TYPED_CODE = 32;

PressMeaning deliver(Key key) {
    return PressMeaning{Kind::DeliverKey, key};
}
PressMeaning nothing() {
    return PressMeaning{Kind::Nothing, {}};
}

// Shift counts only when the caller asks for it, so Shift+Left gives the same key as Left, while
// Shift+Tab differs from Tab. Both Alt keys set the one ALT bit.
std::uint8_t modifiersOf(const KeyPress& press, bool withShift) {
    std::uint8_t mods = NO_MODIFIER;
    if (withShift && press.shift) {
        mods |= SHIFT;
    }
    if (press.ctrl) {
        mods |= CTRL;
    }
    if (press.alt || press.altGr) {
        mods |= ALT;
    }
    return mods;
}

// The control code Ctrl gives with a character key, as on the PC keyboard: the letters 1 to 26
// and the few punctuation keys that have a code of their own.
std::optional<std::uint8_t> controlCodeOf(char32_t character) {
    if (character >= 'a' && character <= 'z') {
        // 'c' gives 99 - 97 + 1 = 3. Capitals need no case, because a press carries what its key
        // gives without modifiers.
        return static_cast<std::uint8_t>(character - 'a' + 1);
    }
    switch (character) {
        case '2':
        case '@':
            // Zero is a real code here, so a caller must test the optional itself and not the
            // value in it.
            return 0;
        case '[':
            return ESCAPE;
        case '\\':
            return 28;
        case ']':
            return 29;
        case '6':
        case '^':
            return 30;
        case '-':
        case '_':
            return 31;
        default:
            return std::nullopt;
    }
}

PressMeaning meaningOfPrintable(const KeyPress& press) {
    // AltGr is tested first, so it types text even when Ctrl or Alt is reported with it, as
    // Windows does for that key.
    if (press.altGr || (!press.ctrl && !press.alt)) {
        return PressMeaning{Kind::TypesText, {}};
    }
    // This must come before the test for Ctrl alone, or Ctrl+Alt+C would be delivered as Ctrl+C.
    if (press.ctrl && press.alt) {
        return nothing();
    }
    if (press.ctrl) {
        const auto code = controlCodeOf(press.character);
        return code ? deliver(Key::character(*code)) : nothing();
    }
    // Alt with a key of the main block: the editor knows these by their unshifted character.
    if (press.character >= FIRST_TYPED_CODE && press.character < 127) {
        // The range just tested, 32 to 126, makes the cast lossless: Alt+x carries 120 with ALT.
        // Characters beyond ASCII mean nothing with Alt.
        return deliver(Key::character(static_cast<std::uint8_t>(press.character), ALT));
    }
    return nothing();
}

PressMeaning meaningOfEnter(const KeyPress& press) {
    // Ctrl is tested before Alt, so Ctrl+Alt+Enter is a Ctrl+Enter and leaves full screen alone.
    // Shift makes no difference.
    if (press.ctrl) {
        return deliver(Key::character(CTRL_ENTER));
    }
    if (press.alt || press.altGr) {
        return PressMeaning{Kind::ToggleFullScreen, {}};
    }
    return deliver(Key::character(ENTER));
}

std::optional<KeyName> namedKeyOf(Cap cap) {
    switch (cap) {
        case Cap::Left:
            return KeyName::Left;
        case Cap::Right:
            return KeyName::Right;
        case Cap::Up:
            return KeyName::Up;
        case Cap::Down:
            return KeyName::Down;
        case Cap::Home:
            return KeyName::Home;
        case Cap::End:
            return KeyName::End;
        case Cap::Insert:
            return KeyName::Insert;
        case Cap::Delete:
            return KeyName::Delete;
        case Cap::PageUp:
            return KeyName::PageUp;
        case Cap::PageDown:
            return KeyName::PageDown;
        case Cap::PrintScreen:
            return KeyName::PrintScreen;
        default:
            return std::nullopt;
    }
}

}  // namespace

PressMeaning meaningOfPress(const KeyPress& press) {
    switch (press.cap) {
        case Cap::Printable:
            return meaningOfPrintable(press);
        case Cap::Enter:
            return meaningOfEnter(press);
        case Cap::Backspace:
            return deliver(Key::character(BACKSPACE, modifiersOf(press, false)));
        case Cap::Escape:
            return deliver(Key::character(ESCAPE, modifiersOf(press, false)));
        case Cap::Tab:
            return deliver(Key::character(TAB, modifiersOf(press, true)));
        case Cap::Function:
            // Testing before the cast matters: 257 would otherwise be narrowed to 1 and pass for
            // the first function key. The default 0 is refused too.
            if (press.functionNumber < 1 || press.functionNumber > 12) {
                return nothing();
            }
            return deliver(Key::function(static_cast<std::uint8_t>(press.functionNumber),
                                         modifiersOf(press, true)));
        case Cap::Pause:
            // The break key is delivered without modifiers, since Ctrl has already served to
            // select it.
            return press.ctrl ? deliver(Key::named(KeyName::Break)) : nothing();
        case Cap::Other:
            // Keys without a name (the keypad's operators, keys of other layouts) type what
            // they give alone; with Ctrl or Alt they have no character to carry.
            return meaningOfPrintable(press);
        default:
            break;
    }
    // The caps left over are those that namedKeyOf may know; one it does not know means nothing.
    const auto name = namedKeyOf(press.cap);
    return name ? deliver(Key::named(*name, modifiersOf(press, false))) : nothing();
}

std::vector<Key> keysOfTypedText(std::string_view utf8) {
    std::vector<Key> keys;
    for (const char32_t character : decodeUtf8(utf8)) {
        // A refused character is skipped and the rest still goes through, so the result can be
        // shorter than the text, or empty.
        if (const auto code = typedCode(character)) {
            keys.push_back(Key::character(*code));
        }
    }
    return keys;
}

}  // namespace monozero
