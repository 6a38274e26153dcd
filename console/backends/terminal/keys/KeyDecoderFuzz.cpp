// Whatever the terminal sends, in any order and split by pauses anywhere, the decoder must
// consume it all and yield only keys the editor can be given.
//
// Each input is one byte choosing its kind and the bytes of its value: a character (a byte, or
// any 24- or 32-bit value), or a pause; a pause whose byte has its top bit set also turns the
// expectation of answers on or off (answers in 8-bit form, and a longer wait for a begun one).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "console/backends/terminal/keys/KeyDecoder.h"
#include "console/keys/EditCommand.h"
#include "console/keys/Key.h"
#include "fuzz/ByteReader.h"

namespace {

using monozero::EditCommand;
using monozero::Key;
using monozero::KeyDecoder;
using monozero::KeyName;

constexpr std::uint8_t ALL_MODIFIERS = monozero::SHIFT | monozero::CTRL | monozero::ALT;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}
using monozero::fuzz::ByteReader;

void requireValid(Key key) {
    require(key.name <= KeyName::Other);
    require((key.modifiers & ~ALL_MODIFIERS) == 0);
    switch (key.name) {
        case KeyName::Character:
            return;  // every code is a code-page character
        case KeyName::Function:
            require(key.code >= 1 && key.code <= 12);
            return;
        default:
            require(key.code == 0);
            return;
    }
}

// Takes the keys one input produced: no input makes more than two (what a broken-off sequence
// stood for, and the input itself).
std::size_t takeKeys(KeyDecoder& decoder, Key& last) {
    std::size_t count = 0;
    while (const auto key = decoder.takeKey()) {
        requireValid(*key);
        last = *key;
        ++count;
    }
    require(count <= 2);
    // The terminal's answers stay within their bounds, whatever came.
    while (const auto reply = decoder.takeReply()) {
        require(reply->text.size() <= 256);
    }
    return count;
}

void feedCharacter(KeyDecoder& decoder, char32_t character, bool repliesExpected) {
    const bool settled = !decoder.awaitingMore();
    decoder.character(character);
    Key last;
    const std::size_t count = takeKeys(decoder, last);
    // A reply in 8-bit form begins or ends here, with no key.
    const bool control = repliesExpected && character >= 0x80 && character <= 0x9F;
    if (character >= 0x80 && settled && !control) {
        // Typed on its own, a character beyond ASCII comes out at once as a typed character or
        // as a key of no meaning, never as a plain ASCII key or a command: a typed symbol must
        // not act as Enter or Ctrl+C.
        require(count >= 1);
        require(last.name == KeyName::Other ||
                (last.name == KeyName::Character && (last.code < ' ' || last.code >= 0x7F) &&
                 monozero::editCommandFor(Key::character(last.code)) == EditCommand::Type));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KeyDecoder decoder;
    ByteReader in(std::span<const std::uint8_t>(data, size));
    Key last;
    bool repliesExpected = false;
    while (!in.done()) {
        const std::uint8_t kind = in.byte();
        switch (kind % 4) {
            case 0:
                feedCharacter(decoder, in.byte(), repliesExpected);
                break;
            case 1:
                feedCharacter(decoder, in.bytes(3), repliesExpected);
                break;
            case 2:
                feedCharacter(decoder, in.bytes(4), repliesExpected);
                break;
            default:
                // A pause settles whatever waited: nothing is left pending after it.
                decoder.inputPaused();
                takeKeys(decoder, last);
                require(!decoder.awaitingMore());
                if ((kind & 0x80U) != 0) {
                    repliesExpected = !repliesExpected;
                    decoder.expectReplies(repliesExpected);
                }
                break;
        }
    }
    // At the end of the input, one last pause consumes everything that came.
    decoder.inputPaused();
    takeKeys(decoder, last);
    require(!decoder.awaitingMore() && !decoder.hasKey());
    return 0;
}
