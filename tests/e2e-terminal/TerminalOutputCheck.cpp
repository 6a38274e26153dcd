/*
 * Walks captured terminal output from the front and reports the first byte that is neither text, a
 * permitted control nor part of a complete escape sequence. The byte at the current position picks
 * the check, and two length helpers say how far to step. Both return 0 to reject, which must be
 * tested before advancing, or the walk would never move on. Counting applies the same sequence
 * rules but passes over rejected escapes silently.
 */
#include "TerminalOutputCheck.h"

#include <cstdint>

namespace monozero::test {

namespace {

constexpr unsigned char ESC = 0x1B;
constexpr unsigned char BEL = 0x07;

std::string problemAt(std::size_t offset, std::string_view what) {
    return "offset " + std::to_string(offset) + ": " + std::string(what);
}

// The length of the escape sequence at `at` (output[at] is ESC), or 0 when it is not one of
// the accepted kinds.
std::size_t sequenceLength(std::string_view output, std::size_t at) {
    // An escape cut short by the end of the output is rejected, here and in each branch below.
    if (at + 1 >= output.size()) {
        return 0;
    }
    const auto kind = static_cast<unsigned char>(output[at + 1]);
    if (kind == '[') {
        std::size_t i = at + 2;
        while (i < output.size()) {
            const auto c = static_cast<unsigned char>(output[i]);
            // The final byte closes the sequence and counts towards its length: for ESC [ 3 1 m at
            // offset 0, i is 4 and the result is 5.
            if (c >= 0x40 && c <= 0x7E) {
                return i - at + 1;
            }
            if (c < 0x20 || c > 0x3F) {
                return 0;
            }
            ++i;
        }
        return 0;
    }
    if (kind == ']') {
        for (std::size_t i = at + 2; i < output.size(); ++i) {
            const auto c = static_cast<unsigned char>(output[i]);
            if (c == BEL) {
                return i - at + 1;
            }
            // Besides BEL, ESC and a backslash may end the string, hence the 2; an ESC before
            // anything else rejects it. Other bytes inside are not examined, so control bytes
            // there go unreported.
            if (c == ESC) {
                return i + 1 < output.size() && output[i + 1] == '\\' ? i - at + 2 : 0;
            }
        }
        return 0;
    }
    if (kind == '(' || kind == ')') {
        return at + 2 < output.size() && output[at + 2] >= 0x20 && output[at + 2] < 0x7F ? 3 : 0;
    }
    static constexpr std::string_view SINGLE = "78=>MDE";
    return SINGLE.find(static_cast<char>(kind)) != std::string_view::npos ? 2 : 0;
}

// The length of the UTF-8 character at `at`, or 0 when the bytes are not a valid encoding of
// a printable character.
std::size_t characterLength(std::string_view output, std::size_t at) {
    const auto lead = static_cast<unsigned char>(output[at]);
    std::size_t length = 0;
    std::uint32_t value = 0;
    // Leads 0xC0 and 0xC1 could only encode values below 0x80, so leaving them out spares two-byte
    // forms the overlong test.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0FU;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07U;
    } else {
        return 0;
    }
    if (at + length > output.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(output[at + i]);
        if ((c & 0xC0U) != 0x80U) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
        value = (value << 6U) | (c & 0x3FU);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    // These are control characters even when validly encoded; C2 9B, for one, can act as ESC [
    // does.
    const bool c1 = value >= 0x80 && value <= 0x9F;
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (overlong || c1 || surrogate || value > 0x10FFFF) {
        return 0;
    }
    return length;
}

}  // namespace

std::optional<std::string> firstRawControl(std::string_view output) {
    std::size_t at = 0;
    while (at < output.size()) {
        const auto c = static_cast<unsigned char>(output[at]);
        if (c == ESC) {
            const std::size_t length = sequenceLength(output, at);
            if (length == 0) {
                return problemAt(at, "an escape that starts no accepted sequence");
            }
            at += length;
        } else if (c < 0x20) {
            if (c != BEL && c != '\b' && c != '\t' && c != '\n' && c != '\r') {
                return problemAt(at, "control byte " + std::to_string(c));
            }
            ++at;
        } else if (c == 0x7F) {
            return problemAt(at, "DEL");
        } else if (c < 0x80) {
            ++at;
        } else {
            const std::size_t length = characterLength(output, at);
            if (length == 0) {
                return problemAt(at, "byte " + std::to_string(c) + " that is no UTF-8 character");
            }
            at += length;
        }
    }
    return std::nullopt;
}

std::size_t countSequencesContaining(std::string_view output, std::string_view needle) {
    std::size_t count = 0;
    // The search resumes one byte on, so the ESC of a closing ESC backslash is tried too, but has
    // length 0 and adds nothing.
    for (std::size_t at = output.find(static_cast<char>(ESC)); at != std::string_view::npos;
         at = output.find(static_cast<char>(ESC), at + 1)) {
        const std::size_t length = sequenceLength(output, at);
        if (length > 0 && output.substr(at, length).find(needle) != std::string_view::npos) {
            ++count;
        }
    }
    return count;
}

}  // namespace monozero::test
