#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace monozero {

// Appends the UTF-8 form of `character` (U+0000 to U+10FFFF) to `text`.
void appendUtf8(std::string& text, char32_t character);

// Reads UTF-8 one byte at a time, so that a character split between two reads is completed by
// the later one. Malformed input (stray continuation bytes, overlong forms, surrogates, code
// points beyond U+10FFFF, sequences cut short) yields nothing, so that no encoding trick can
// smuggle a control code in as another character; a byte that cuts a sequence short is read
// afresh.
class Utf8Decoder {
  public:
    // The character that `byte` completes, if any.
    std::optional<char32_t> feed(std::uint8_t byte);

    // Forgets a partly received character, as at the end of the input.
    void reset();

    // True while a character has begun and waits for its continuation bytes.
    bool midCharacter() const { return continuationsLeft_ > 0; }

  private:
    std::optional<char32_t> startCharacter(std::uint8_t byte);

    char32_t partial_ = 0;
    int continuationsLeft_ = 0;
    // The range the next continuation byte must fall in; narrower than 0x80-0xBF right after
    // the lead bytes whose plain range would admit overlong forms or surrogates.
    std::uint8_t nextLow_ = 0x80;
    std::uint8_t nextHigh_ = 0xBF;
};

// The characters of a whole UTF-8 text, its malformed parts left out.
std::u32string decodeUtf8(std::string_view text);

}  // namespace monozero
