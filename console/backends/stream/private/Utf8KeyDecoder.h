#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "console/keys/Key.h"
#include "console/platform/Utf8.h"

namespace monozero {

// Turns the bytes of piped input, read as UTF-8, into the keys of the line editor.
//
// "\r", "\n" and the pair "\r\n" are each one Enter; byte 3 is Ctrl+C; 8 and 127 are Backspace;
// 9 is Tab; 27 is Esc; any other byte below 32 is the Ctrl key with that code. Every other
// character becomes the character key of its code-page-437 code, or is dropped when the code
// page lacks it or its code is a control code that the editor does not type. Escape sequences are
// not decoded: a terminal's arrow key arrives as Esc followed by the characters of the sequence.
//
// Malformed UTF-8 (stray continuation bytes, overlong forms, surrogates, code points beyond
// U+10FFFF, sequences cut short) is dropped, so that no encoding trick can smuggle a control
// code in as a character. Every byte is consumed; a character split between two calls is
// completed by the later one.
class Utf8KeyDecoder {
  public:
    // Appends to `keys` the keys that `bytes` complete, in order.
    void decode(std::span<const std::uint8_t> bytes, std::vector<Key>& keys);

    // Forgets a partly received character, as at the end of the input.
    void reset();

  private:
    void completeCharacter(char32_t character, std::vector<Key>& keys);

    Utf8Decoder utf8_;
    // A "\n" right after "\r" completes the same Enter.
    bool afterCarriageReturn_ = false;
};

}  // namespace monozero
