#include "console/backends/stream/Utf8KeyDecoder.h"

#include "console/platform/CellCharacter.h"
#include "console/keys/EditCommand.h"

namespace monozero {
namespace {

constexpr std::uint8_t CARRIAGE_RETURN = 13;
constexpr std::uint8_t LINE_FEED = 10;
constexpr std::uint8_t DELETE = 127;

bool isContinuation(std::uint8_t byte) {
    return (byte & 0xC0U) == 0x80U;
}

}  // namespace

void Utf8KeyDecoder::decode(std::span<const std::uint8_t> bytes, std::vector<Key>& keys) {
    for (const std::uint8_t byte : bytes) {
        if (continuationsLeft_ > 0) {
            if (byte >= nextLow_ && byte <= nextHigh_) {
                partial_ = (partial_ << 6) | (byte & 0x3FU);
                nextLow_ = 0x80;
                nextHigh_ = 0xBF;
                if (--continuationsLeft_ == 0) {
                    completeCharacter(partial_, keys);
                }
                continue;
            }
            // The sequence is cut short: drop what came of it and read this byte afresh.
            reset();
        }
        startCharacter(byte, keys);
    }
}

void Utf8KeyDecoder::reset() {
    partial_ = 0;
    continuationsLeft_ = 0;
    nextLow_ = 0x80;
    nextHigh_ = 0xBF;
}

void Utf8KeyDecoder::startCharacter(std::uint8_t byte, std::vector<Key>& keys) {
    if (byte < 0x80) {
        completeCharacter(byte, keys);
        return;
    }
    // Any byte that is not a lead byte breaks a "\r\n" pair as well.
    afterCarriageReturn_ = false;
    if (isContinuation(byte) || byte < 0xC2 || byte > 0xF4) {
        return;  // stray continuation, overlong two-byte lead, or beyond U+10FFFF
    }
    if (byte < 0xE0) {
        partial_ = byte & 0x1FU;
        continuationsLeft_ = 1;
    } else if (byte < 0xF0) {
        partial_ = byte & 0x0FU;
        continuationsLeft_ = 2;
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
}

void Utf8KeyDecoder::completeCharacter(char32_t character, std::vector<Key>& keys) {
    const bool pairsWithCarriageReturn = afterCarriageReturn_;
    afterCarriageReturn_ = character == CARRIAGE_RETURN;
    if (character >= 0x80) {
        // A character of the code page is typed as its code. The symbol of a control code counts
        // only where the editor types that code (the sun, the arrows); the others would act as
        // a command (a heart as Ctrl+C, a note as Enter), which only the control bytes give.
        const auto code = codeOfUnicode(character);
        if (code && editCommandFor(Key::character(*code)) == EditCommand::Type) {
            keys.push_back(Key::character(*code));
        }
        return;
    }
    switch (character) {
        case LINE_FEED:
            if (!pairsWithCarriageReturn) {
                keys.push_back(Key::character(ENTER));
            }
            return;
        case CARRIAGE_RETURN:
            keys.push_back(Key::character(ENTER));
            return;
        case DELETE:
            keys.push_back(Key::character(BACKSPACE));
            return;
        default:
            // Ctrl+C, Backspace, Tab, Esc and the other Ctrl keys already carry their codes.
            keys.push_back(Key::character(static_cast<std::uint8_t>(character)));
            return;
    }
}

}  // namespace monozero
