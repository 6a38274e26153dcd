#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace monozero {

// Turning one typed answer line into the value of an input request.

struct NumberAnswer {
    enum class Status : unsigned char {
        Value,       // `value` holds the number
        Refused,     // not one number: "Redo from start"
        OutOfRange,  // too large for single precision, or a mismatched % or & mark:
                     // "Redo from start" after one more empty row
    };
    Status status = Status::Refused;
    float value = 0.0F;
};

// Blanks inside a decimal number are ignored; &H, &O and & forms give signed 16- or 32-bit
// whole numbers; D or E exponents; one type mark (! # % &) may follow; an empty line is 0.
NumberAnswer parseNumberAnswer(std::string_view line);

// A quoted text, or everything up to the end of the line with trailing blanks removed. A comma
// outside quotes (a second value) refuses the line: nullopt.
std::optional<std::string> parseTextAnswer(std::string_view line);

}  // namespace monozero
