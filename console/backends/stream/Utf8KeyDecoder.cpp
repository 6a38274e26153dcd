#include "console/backends/stream/private/Utf8KeyDecoder.h"

#include "console/platform/TypedCharacter.h"

namespace monozero {
namespace {

constexpr std::uint8_t CARRIAGE_RETURN = 13;
constexpr std::uint8_t LINE_FEED = 10;
constexpr std::uint8_t DELETE = 127;

}  // namespace

void Utf8KeyDecoder::decode(std::span<const std::uint8_t> bytes, std::vector<Key>& keys) {
    for (const std::uint8_t byte : bytes) {
        // Any byte of a longer character, or a malformed one, breaks a "\r\n" pair.
        if (byte >= 0x80) {
            afterCarriageReturn_ = false;
        }
        if (const auto character = utf8_.feed(byte)) {
            completeCharacter(*character, keys);
        }
    }
}

void Utf8KeyDecoder::reset() {
    utf8_.reset();
}

void Utf8KeyDecoder::completeCharacter(char32_t character, std::vector<Key>& keys) {
    const bool pairsWithCarriageReturn = afterCarriageReturn_;
    afterCarriageReturn_ = character == CARRIAGE_RETURN;
    if (character >= 0x80) {
        // A character of the code page is typed as its code. The symbol of a control code counts
        // only where the editor types that code (the sun, the arrows); the others would act as
        // a command (a heart as Ctrl+C, a note as Enter), which only the control bytes give.
        if (const auto code = typedCode(character)) {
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
