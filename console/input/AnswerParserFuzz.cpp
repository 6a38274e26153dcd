// Any typed line must parse, as a number and as a text, into a value or a refusal without a
// crash; a number shown in the standard format must read back as a value that shows the same,
// or settles after one more reading.
//
// The input is the line itself. Its first four bytes also serve as the bits of a float, so that
// the round trip sees every kind of value, not only those a typed line happens to produce.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "console/input/AnswerParser.h"
#include "console/text/BitCast.h"
#include "console/text/NumberFormat.h"

namespace {

using monozero::bitCast;
using monozero::NumberAnswer;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Shows the value, reads the text back as a typed answer, and shows what was read. Seven
// digits are finer than a single's step just below a power of ten, so the text may change once,
// to the text of the single nearest the first one; reading that text must then give the same
// single again, so that what the display tells the player settles at once.
void requireRoundTrip(float value) {
    if (!std::isfinite(value)) {
        return;  // INF and NAN are shown but are no answer a player can type
    }
    const std::string shown = monozero::formatNumber(value);
    const NumberAnswer read = monozero::parseNumberAnswer(shown);
    require(read.status == NumberAnswer::Status::Value);
    const std::string shownAgain = monozero::formatNumber(read.value);
    if (shownAgain == shown) {
        return;
    }
    const NumberAnswer readAgain = monozero::parseNumberAnswer(shownAgain);
    require(readAgain.status == NumberAnswer::Status::Value);
    require(bitCast<std::uint32_t>(readAgain.value) == bitCast<std::uint32_t>(read.value));
}

void checkNumber(std::string_view line) {
    const NumberAnswer answer = monozero::parseNumberAnswer(line);
    switch (answer.status) {
        case NumberAnswer::Status::Value:
            // A value is always one a single can hold; refusals carry no value at all.
            require(std::isfinite(answer.value));
            requireRoundTrip(answer.value);
            return;
        case NumberAnswer::Status::Refused:
        case NumberAnswer::Status::OutOfRange:
            require(answer.value == 0.0F);
            return;
    }
    std::abort();  // a status outside the three
}

void checkText(std::string_view line) {
    const std::optional<std::string> text = monozero::parseTextAnswer(line);
    if (!text) {
        return;  // refused
    }
    // The answer is always a piece of the line as typed: nothing added, nothing reordered.
    require(line.find(*text) != std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    checkNumber(line);
    checkText(line);

    if (size >= sizeof(std::uint32_t)) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        requireRoundTrip(bitCast<float>(bits));
    }
    return 0;
}
