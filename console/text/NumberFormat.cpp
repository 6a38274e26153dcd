#include "console/text/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace monozero {

namespace {

constexpr int SHOWN_DIGITS = 7;
// The widest plain form: beyond this power of ten, or with more than this many digits before
// the point, a number is written in scientific form.
constexpr int PLAIN_LIMIT = 7;
// A float widened to double is exact, and its exact decimal value never needs more than about
// 112 significant digits (the smallest denormals); asking for more prints the value exactly.
constexpr int EXACT_DIGITS = 120;

// |value| as digits d1...dn and the power of ten of the last digit.
struct RoundedDecimal {
    std::string digits;
    int lastExponent = 0;
};

// Rounds the exact decimal value of a finite, positive magnitude to seven significant digits,
// looking only at the eighth: rounding the float through a shorter decimal first would round
// twice and could land on the wrong side.
RoundedDecimal roundToShownDigits(double magnitude) {
    // printf writes the exact decimal value of a double when asked for enough digits. The
    // locale may choose the decimal point (even several bytes of it), so only the digits
    // before the exponent mark are read.
    std::array<char, EXACT_DIGITS + 32> buffer{};
    const int written =
        std::snprintf(buffer.data(), buffer.size(), "%.*e", EXACT_DIGITS, magnitude);
    if (written < 0 || static_cast<std::size_t>(written) >= buffer.size()) {
        std::abort();  // the buffer is sized for any double; failing here is a programming error
    }
    const std::string_view text(buffer.data(), static_cast<std::size_t>(written));
    const auto exponentMark = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + exponentMark + 1 + (text[exponentMark + 1] == '+' ? 1 : 0),
                    text.data() + text.size(), exponent);

    // The leading digit, then the fraction digits.
    std::string digits;
    for (std::size_t i = 0; i < exponentMark && digits.size() < SHOWN_DIGITS + 1; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits.push_back(text[i]);
        }
    }
    digits.resize(SHOWN_DIGITS + 1, '0');

    const bool roundUp = digits[SHOWN_DIGITS] >= '5';
    digits.resize(SHOWN_DIGITS);
    if (roundUp) {
        int i = SHOWN_DIGITS - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            // All nines: the carry makes a 1 followed by zeros, one power of ten higher.
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }

    const auto lastNonZero = digits.find_last_not_of('0');
    digits.erase(lastNonZero + 1);
    const int count = static_cast<int>(digits.size());
    return RoundedDecimal{digits, exponent - (count - 1)};
}

std::string twoDigitsAtLeast(int value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) {
        text.insert(text.begin(), '0');
    }
    return text;
}

std::string scientificForm(const RoundedDecimal& rounded) {
    const int count = static_cast<int>(rounded.digits.size());
    std::string text(1, rounded.digits[0]);
    if (count > 1) {
        text += '.';
        text.append(rounded.digits, 1);
    }
    const int exponent = rounded.lastExponent + count - 1;
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    text += twoDigitsAtLeast(std::abs(exponent));
    return text;
}

std::string plainForm(const RoundedDecimal& rounded) {
    const int count = static_cast<int>(rounded.digits.size());
    const int beforePoint = count + rounded.lastExponent;
    if (beforePoint <= 0) {
        // No 0 before the point: .5, .0001.
        return "." + std::string(static_cast<std::size_t>(-beforePoint), '0') + rounded.digits;
    }
    if (beforePoint >= count) {
        return rounded.digits + std::string(static_cast<std::size_t>(rounded.lastExponent), '0');
    }
    const auto split = static_cast<std::size_t>(beforePoint);
    return rounded.digits.substr(0, split) + "." + rounded.digits.substr(split);
}

}  // namespace

std::string formatNumber(float value) {
    // Negative zero takes the blank like zero.
    const std::string sign = value < 0.0F ? "-" : " ";
    if (std::isnan(value)) {
        return sign + "NAN";
    }
    if (std::isinf(value)) {
        return sign + "INF";
    }
    if (value == 0.0F) {
        return sign + "0";
    }
    const RoundedDecimal rounded = roundToShownDigits(std::fabs(static_cast<double>(value)));
    const int count = static_cast<int>(rounded.digits.size());
    const bool scientific =
        std::abs(rounded.lastExponent) > PLAIN_LIMIT || count + rounded.lastExponent > PLAIN_LIMIT;
    return sign + (scientific ? scientificForm(rounded) : plainForm(rounded));
}

}  // namespace monozero
