/*
 * Converts between code points and UTF-8. Decoding is a small state machine: startCharacter reads
 * a lead byte and sets how many continuation bytes are due and the range of the first, and feed
 * folds them in until a character is complete. decodeUtf8 runs a fresh decoder over a whole text,
 * so a sequence left unfinished at the end yields nothing. To read a text in pieces, keep one
 * decoder across them.
 */
#include "console/platform/Utf8.h"

namespace monozero {

void appendUtf8(std::string& text, char32_t character) {
    const auto unit = [](unsigned bits) { return static_cast<char>(bits); };
    const auto value = static_cast<unsigned>(character);
    if (value < 0x80) {
        text.push_back(unit(value));
    } else if (value < 0x800) {
        // U+00E9 becomes 0xC3 0xA9: its upper bits, 3, go into the lead byte and its lower six,
        // 0x29, into the continuation.
        text.push_back(unit(0xC0U | (value >> 6)));
        text.push_back(unit(0x80U | (value & 0x3FU)));
    } else if (value < 0x10000) {
        text.push_back(unit(0xE0U | (value >> 12)));
        text.push_back(unit(0x80U | ((value >> 6) & 0x3FU)));
        text.push_back(unit(0x80U | (value & 0x3FU)));
    } else {
        text.push_back(unit(0xF0U | (value >> 18)));
        text.push_back(unit(0x80U | ((value >> 12) & 0x3FU)));
        text.push_back(unit(0x80U | ((value >> 6) & 0x3FU)));
        text.push_back(unit(0x80U | (value & 0x3FU)));
    }
}

std::optional<char32_t> Utf8Decoder::feed(std::uint8_t byte) {
    if (continuationsLeft_ > 0) {
        if (byte >= nextLow_ && byte <= nextHigh_) {
            // Each continuation adds six bits: after 0xC3 the partial value is 3, and 0xA9 makes
            // it 3 * 64 + 0x29 = 0xE9.
            partial_ = (partial_ << 6) | (byte & 0x3FU);
            // A narrowed range applies to the first continuation byte only, so the plain one
            // returns here.
            nextLow_ = 0x80;
            nextHigh_ = 0xBF;
            if (--continuationsLeft_ == 0) {
                // The partial value needs no clearing, since the next multi-byte lead overwrites
                // it.
                return partial_;
            }
            return std::nullopt;
        }
        // The sequence is cut short: drop what came of it and read this byte afresh.
        reset();
    }
    return startCharacter(byte);
}

void Utf8Decoder::reset() {
    partial_ = 0;
    continuationsLeft_ = 0;
    nextLow_ = 0x80;
    nextHigh_ = 0xBF;
}

std::optional<char32_t> Utf8Decoder::startCharacter(std::uint8_t byte) {
    if (byte < 0x80) {
        return byte;
    }
    const bool continuation = (byte & 0xC0U) == 0x80U;
    // The leads 0xC0 and 0xC1 could only spell values below 0x80, which have a one-byte form.
    if (continuation || byte < 0xC2 || byte > 0xF4) {
        return std::nullopt;  // stray continuation, overlong two-byte lead, or beyond U+10FFFF
    }
    if (byte < 0xE0) {
        partial_ = byte & 0x1FU;
        continuationsLeft_ = 1;
    } else if (byte < 0xF0) {
        partial_ = byte & 0x0FU;
        continuationsLeft_ = 2;
        // The lowest sequence accepted is E0 A0 80, which is U+0800, the first character that
        // needs three bytes.
        if (byte == 0xE0) {
            nextLow_ = 0xA0;  // below is overlong
        } else if (byte == 0xED) {
            nextHigh_ = 0x9F;  // above are the surrogates
        }
    } else {
        partial_ = byte & 0x07U;
        continuationsLeft_ = 3;
        if (byte == 0xF0) {
            nextLow_ = 0x90;  // below is overlong
        } else if (byte == 0xF4) {
            nextHigh_ = 0x8F;  // above is beyond U+10FFFF
        }
    }
    return std::nullopt;
}

std::u32string decodeUtf8(std::string_view text) {
    Utf8Decoder decoder;
    std::u32string characters;
    for (const char c : text) {
        if (const auto character = decoder.feed(static_cast<std::uint8_t>(c))) {
            characters.push_back(*character);
        }
    }
    return characters;
}

}  // namespace monozero
