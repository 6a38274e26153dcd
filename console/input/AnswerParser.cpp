#include "console/input/AnswerParser.h"

#include <cstdint>
#include <string>

#include "console/input/DecimalValue.h"

namespace monozero {

namespace {

using Status = NumberAnswer::Status;

// Values are built from this many significant digits; later digits only scale the magnitude.
constexpr std::size_t SIGNIFICANT_DIGITS = 18;

// The smallest double that no longer rounds to a finite single: half an ulp above FLT_MAX,
// where a tie goes to the even neighbour, which is infinity.
constexpr double SINGLE_OVERFLOW = 0x1.ffffffp127;

// Counts and digit values saturate here: anything this large is far past every limit the
// parse tests against, so saturating keeps the arithmetic safe without changing a verdict.
constexpr std::int64_t SATURATION = std::int64_t{1} << 40;

constexpr std::int64_t INT16_LOW = -32768;
constexpr std::int64_t INT16_HIGH = 32767;
constexpr std::int64_t INT32_LOW = -2147483648LL;
constexpr std::int64_t INT32_HIGH = 2147483647LL;
constexpr std::int64_t UINT16_MAX_VALUE = 0xFFFF;
constexpr std::int64_t UINT32_MAX_VALUE = 0xFFFFFFFFLL;

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::int64_t saturatingAppend(std::int64_t value, int base, int digit) {
    if (value >= SATURATION) {
        return SATURATION;
    }
    return value * base + digit;
}

std::size_t skipSeparators(std::string_view line, std::size_t pos) {
    while (pos < line.size() && isSeparator(line[pos])) {
        ++pos;
    }
    return pos;
}

// A number as it was written, before the type mark and what follows.
struct ScannedNumber {
    Status status = Status::Value;  // OutOfRange when the value itself cannot be held
    float value = 0.0F;
    bool wholeForm = true;   // written without point or exponent
    std::int64_t whole = 0;  // the exact whole value when wholeForm (saturated)
    std::size_t end = 0;     // just after the number's last character
};

// &H hex, &O octal or & octal; `pos` is just after the ampersand. Values above 32 bits are
// refused as out of range rather than wrapped, so a typo never turns into a plausible stake.
ScannedNumber scanRadixNumber(std::string_view line, std::size_t pos) {
    int base = 8;
    if (pos < line.size() && (line[pos] == 'H' || line[pos] == 'h')) {
        base = 16;
        ++pos;
    } else if (pos < line.size() && (line[pos] == 'O' || line[pos] == 'o')) {
        ++pos;
    }
    std::int64_t raw = 0;
    while (pos < line.size()) {
        const int digit =
            base == 16 ? hexValue(line[pos]) : (isOctalDigit(line[pos]) ? line[pos] - '0' : -1);
        if (digit < 0) {
            break;
        }
        raw = saturatingAppend(raw, base, digit);
        ++pos;
    }

    ScannedNumber scanned;
    scanned.end = pos;
    if (raw > UINT32_MAX_VALUE) {
        scanned.status = Status::OutOfRange;
        return scanned;
    }
    // The digits are a bit pattern: 16 of them when they fit, otherwise 32.
    if (raw <= UINT16_MAX_VALUE) {
        scanned.whole = raw > INT16_HIGH ? raw - (UINT16_MAX_VALUE + 1) : raw;
    } else {
        scanned.whole = raw > INT32_HIGH ? raw - (UINT32_MAX_VALUE + 1) : raw;
    }
    scanned.value = static_cast<float>(static_cast<double>(scanned.whole));
    return scanned;
}

// Reads a decimal number in which blanks are ignored. Keeps the first significant digits and
// a power of ten, so that the value is rounded once, correctly, by the library.
class DecimalScanner {
  public:
    DecimalScanner(std::string_view line, std::size_t pos) : line_(line), pos_(pos), end_(pos) {}

    ScannedNumber scan() {
        const bool negative = takeSign();
        bool pointSeen = false;
        while (true) {
            const char c = peek();
            if (isDigit(c)) {
                addMantissaDigit(c, pointSeen);
            } else if (c == '.' && !pointSeen) {
                pointSeen = true;
                scanned_.wholeForm = false;
            } else {
                break;
            }
            take();
        }
        std::int64_t exponent = 0;
        if (const char c = peek(); c == 'E' || c == 'e' || c == 'D' || c == 'd') {
            take();
            scanned_.wholeForm = false;
            exponent = scanExponent();
        }
        scanned_.end = end_;
        if (negative) {
            scanned_.whole = -scanned_.whole;
        }
        convert(negative, exponent);
        return scanned_;
    }

  private:
    // The next character that is not a blank, without taking it; '\0' at the end.
    char peek() {
        std::size_t ahead = pos_;
        while (ahead < line_.size() && line_[ahead] == ' ') {
            ++ahead;
        }
        return ahead < line_.size() ? line_[ahead] : '\0';
    }

    void take() {
        while (line_[pos_] == ' ') {
            ++pos_;
        }
        ++pos_;
        end_ = pos_;
    }

    bool takeSign() {
        const char c = peek();
        if (c == '+' || c == '-') {
            take();
            return c == '-';
        }
        return false;
    }

    void addMantissaDigit(char digit, bool afterPoint) {
        scanned_.whole = saturatingAppend(scanned_.whole, 10, digit - '0');
        if (digits_.empty() && digit == '0') {
            // Leading zeros carry no digit, only the place of the point.
            powerOfTen_ -= afterPoint ? 1 : 0;
            return;
        }
        if (digits_.size() < SIGNIFICANT_DIGITS) {
            digits_.push_back(digit);
            powerOfTen_ -= afterPoint ? 1 : 0;
        } else if (!afterPoint) {
            ++powerOfTen_;
        }
    }

    std::int64_t scanExponent() {
        const bool negative = takeSign();
        std::int64_t exponent = 0;
        while (isDigit(peek())) {
            exponent = saturatingAppend(exponent, 10, peek() - '0');
            take();
        }
        return negative ? -exponent : exponent;
    }

    void convert(bool negative, std::int64_t exponent) {
        if (digits_.empty()) {
            scanned_.value = 0.0F;
            return;
        }
        const std::int64_t power = powerOfTen_ + exponent;
        const auto magnitude = power + static_cast<std::int64_t>(digits_.size());
        // Decided before converting so that a huge exponent never reaches the library: with
        // the value at least 10^(magnitude - 1), 40 is past the single range and -50 is below
        // half its smallest step.
        if (magnitude > 40) {
            scanned_.status = Status::OutOfRange;
            return;
        }
        if (magnitude < -50) {
            scanned_.value = 0.0F;
            return;
        }
        const double value = decimalValue(digits_, power);
        if (value >= SINGLE_OVERFLOW) {
            scanned_.status = Status::OutOfRange;
            return;
        }
        const auto single = static_cast<float>(value);
        scanned_.value = negative ? -single : single;
    }

    std::string_view line_;
    std::size_t pos_;
    std::size_t end_;
    std::string digits_;
    std::int64_t powerOfTen_ = 0;
    ScannedNumber scanned_;
};

bool fitsMark(const ScannedNumber& number, std::int64_t low, std::int64_t high) {
    return number.wholeForm && number.whole >= low && number.whole <= high;
}

}  // namespace

NumberAnswer parseNumberAnswer(std::string_view line) {
    std::size_t pos = skipSeparators(line, 0);
    const ScannedNumber number = pos < line.size() && line[pos] == '&'
                                     ? scanRadixNumber(line, pos + 1)
                                     : DecimalScanner(line, pos).scan();
    if (number.status != Status::Value) {
        return NumberAnswer{number.status, 0.0F};
    }
    pos = number.end;
    if (pos < line.size()) {
        const char mark = line[pos];
        if (mark == '!' || mark == '#') {
            ++pos;
        } else if (mark == '%' || mark == '&') {
            const bool fits = mark == '%' ? fitsMark(number, INT16_LOW, INT16_HIGH)
                                          : fitsMark(number, INT32_LOW, INT32_HIGH);
            if (!fits) {
                return NumberAnswer{Status::OutOfRange, 0.0F};
            }
            ++pos;
        }
    }
    if (skipSeparators(line, pos) != line.size()) {
        return NumberAnswer{Status::Refused, 0.0F};
    }
    return NumberAnswer{Status::Value, number.value};
}

std::optional<std::string> parseTextAnswer(std::string_view line) {
    const std::size_t start = skipSeparators(line, 0);
    if (start < line.size() && line[start] == '"') {
        const std::size_t close = line.find('"', start + 1);
        if (close == std::string_view::npos) {
            return std::string(line.substr(start + 1));
        }
        if (skipSeparators(line, close + 1) != line.size()) {
            return std::nullopt;
        }
        return std::string(line.substr(start + 1, close - start - 1));
    }
    std::string_view text = line.substr(start);
    if (text.find(',') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t last = text.find_last_not_of(' ');
    text = last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
    return std::string(text);
}

}  // namespace monozero
