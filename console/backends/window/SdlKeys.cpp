/*
 * Turns SDL's key symbol and modifier bits into the KeyPress that the rest of the program reads.
 * Keypad digits and the point are settled first, by NumLock, then function keys, then keys whose
 * keycode is a character, and last the named keys. Each step returns its own result, so a key
 * reaches the table of named keys only when the earlier tests have refused it.
 */
#include "console/backends/window/private/SdlKeys.h"

#include <SDL.h>

namespace monozero {

namespace {

using Cap = KeyPress::Cap;

// The keypad's meanings with NumLock off. The 5 has no cursor meaning and falls to Other.
Cap keypadCursorCap(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_KP_0:
            return Cap::Insert;
        case SDLK_KP_PERIOD:
            return Cap::Delete;
        case SDLK_KP_1:
            return Cap::End;
        case SDLK_KP_2:
            return Cap::Down;
        case SDLK_KP_3:
            return Cap::PageDown;
        case SDLK_KP_4:
            return Cap::Left;
        case SDLK_KP_6:
            return Cap::Right;
        case SDLK_KP_7:
            return Cap::Home;
        case SDLK_KP_8:
            return Cap::Up;
        case SDLK_KP_9:
            return Cap::PageUp;
        default:
            return Cap::Other;
    }
}

bool isKeypadDigitOrPoint(SDL_Keycode sym) {
    // SDL numbers the keypad digits 1 to 9 and then 0, so the range ends at SDLK_KP_0.
    return (sym >= SDLK_KP_1 && sym <= SDLK_KP_0) || sym == SDLK_KP_PERIOD;
}

char32_t keypadCharacter(SDL_Keycode sym) {
    if (sym == SDLK_KP_PERIOD) {
        return '.';
    }
    // Zero comes after nine in SDL's order, so the sum below would turn it into ':' ('1' + 9).
    if (sym == SDLK_KP_0) {
        return '0';
    }
    return static_cast<char32_t>('1' + (sym - SDLK_KP_1));
}

Cap capOf(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return Cap::Enter;
        case SDLK_BACKSPACE:
            return Cap::Backspace;
        case SDLK_TAB:
            return Cap::Tab;
        case SDLK_ESCAPE:
            return Cap::Escape;
        case SDLK_LEFT:
            return Cap::Left;
        case SDLK_RIGHT:
            return Cap::Right;
        case SDLK_UP:
            return Cap::Up;
        case SDLK_DOWN:
            return Cap::Down;
        case SDLK_HOME:
            return Cap::Home;
        case SDLK_END:
            return Cap::End;
        case SDLK_INSERT:
            return Cap::Insert;
        case SDLK_DELETE:
            return Cap::Delete;
        case SDLK_PAGEUP:
            return Cap::PageUp;
        case SDLK_PAGEDOWN:
            return Cap::PageDown;
        case SDLK_PAUSE:
            return Cap::Pause;
        case SDLK_PRINTSCREEN:
            return Cap::PrintScreen;
        default:
            return Cap::Other;
    }
}

// Gives 1 to 12, or 0 for a key that is not F1 to F12.
int functionNumberOf(SDL_Keycode sym) {
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return static_cast<int>(sym - SDLK_F1) + 1;
    }
    return 0;
}

}  // namespace

KeyPress keyPressOf(const SDL_Keysym& keysym) {
    KeyPress press;
    const Uint16 mod = keysym.mod;
    press.shift = (mod & KMOD_SHIFT) != 0;
    press.ctrl = (mod & KMOD_CTRL) != 0;
    // Only the left Alt counts as Alt; the right one is reported as altGr below.
    press.alt = (mod & KMOD_LALT) != 0;
    press.altGr = (mod & (KMOD_RALT | KMOD_MODE)) != 0;

    const SDL_Keycode sym = keysym.sym;
    if (isKeypadDigitOrPoint(sym)) {
        if ((mod & KMOD_NUM) != 0) {
            press.cap = Cap::Printable;
            press.character = keypadCharacter(sym);
        } else {
            press.cap = keypadCursorCap(sym);
        }
        return press;
    }
    if (const int number = functionNumberOf(sym); number != 0) {
        press.cap = Cap::Function;
        press.functionNumber = number;
        return press;
    }
    // Keys that give a character carry it as their keycode; the rest have SDL's scancode mask.
    const bool printable = (sym & SDLK_SCANCODE_MASK) == 0 && sym >= ' ' && sym != SDLK_DELETE;
    if (printable) {
        press.cap = Cap::Printable;
        // The keycode leaves Shift out: Shift+A gives 'a' with press.shift set.
        press.character = static_cast<char32_t>(sym);
        return press;
    }
    press.cap = capOf(sym);
    return press;
}

}  // namespace monozero
