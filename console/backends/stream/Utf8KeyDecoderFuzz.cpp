// Any bytes at all must decode without a crash, the same however the reads split them, into no
// more keys than there were bytes, and with every byte consumed: a character left unfinished
// at the end waits for its own continuation only, and never swallows or alters the next one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "console/backends/stream/private/Utf8KeyDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    monozero::Utf8KeyDecoder whole;
    std::vector<monozero::Key> keys;
    whole.decode(bytes, keys);

    // Fed one byte at a time, the decoder must yield exactly the same keys.
    monozero::Utf8KeyDecoder byByte;
    std::vector<monozero::Key> keysByByte;
    for (std::size_t i = 0; i < size; ++i) {
        byByte.decode(bytes.subspan(i, 1), keysByByte);
    }
    if (keys != keysByByte) {
        std::abort();
    }
    // No input yields more keys than it has bytes.
    if (keys.size() > size) {
        std::abort();
    }
    // A plain letter after the input comes out as itself, right after the input's own keys.
    constexpr std::uint8_t LETTER = 'x';
    std::vector<monozero::Key> keysThenLetter = keys;
    whole.decode(std::span<const std::uint8_t>(&LETTER, 1), keysThenLetter);
    keys.push_back(monozero::Key::character(LETTER));
    if (keysThenLetter != keys) {
        std::abort();
    }
    return 0;
}
