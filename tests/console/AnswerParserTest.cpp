#include "console/input/AnswerParser.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>
#include <string_view>

#include "console/text/NumberFormat.h"

namespace monozero {
namespace {

using Status = NumberAnswer::Status;

struct NumberCase {
    std::string_view line;
    Status status;
    float value;  // checked only when the status is Value
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class NumberAnswerTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberAnswerTest, ReadsTheLine) {
    const NumberCase& c = GetParam();
    const NumberAnswer answer = parseNumberAnswer(c.line);
    ASSERT_EQ(answer.status, c.status);
    if (c.status == Status::Value) {
        EXPECT_EQ(answer.value, c.value);
    }
}

constexpr NumberCase DECIMAL_FORMS[] = {
    {"1 000", Status::Value, 1000.0F},
    {"-5", Status::Value, -5.0F},
    {"+7", Status::Value, 7.0F},
    {"- 1 2 . 5", Status::Value, -12.5F},
    {"1.5E3", Status::Value, 1500.0F},
    {"1.5d3", Status::Value, 1500.0F},
    {"1.5e+3", Status::Value, 1500.0F},
    {"15000D-1", Status::Value, 1500.0F},
    {"1 E 3", Status::Value, 1000.0F},
    {".5", Status::Value, 0.5F},
    {"5.", Status::Value, 5.0F},
    {"12e", Status::Value, 12.0F},
    {" \t\n42 \t\n", Status::Value, 42.0F},
    {"0000000000000000000000000012", Status::Value, 12.0F},
    {".000000000000000000000000000001", Status::Value, 1e-30F},
    // Nothing of a number at all still reads as 0.
    {"", Status::Value, 0.0F},
    {"   ", Status::Value, 0.0F},
    {"+", Status::Value, 0.0F},
    {"-", Status::Value, 0.0F},
    {".", Status::Value, 0.0F},
    {"E", Status::Value, 0.0F},
    {"e5", Status::Value, 0.0F},
};
INSTANTIATE_TEST_SUITE_P(Decimal, NumberAnswerTest, ::testing::ValuesIn(DECIMAL_FORMS));

constexpr NumberCase RADIX_FORMS[] = {
    {"&H10", Status::Value, 16.0F},
    {"&hff", Status::Value, 255.0F},
    {"&O17", Status::Value, 15.0F},
    {"&o17", Status::Value, 15.0F},
    {"&17", Status::Value, 15.0F},
    {"&H7FFF", Status::Value, 32767.0F},
    {"&H8000", Status::Value, -32768.0F},
    {"&HFFFF", Status::Value, -1.0F},
    {"&H10000", Status::Value, 65536.0F},
    {"&H7FFFFFFF", Status::Value, 2147483647.0F},
    {"&HFFFFFFFF", Status::Value, -1.0F},
    {"&H80000000", Status::Value, -2147483648.0F},
    {"&H", Status::Value, 0.0F},
    // Above 32 bits the answer is refused rather than wrapped into something plausible.
    {"&H100000000", Status::OutOfRange, 0.0F},
    {"&O77777777777777777777777777777", Status::OutOfRange, 0.0F},
    {"&H1G", Status::Refused, 0.0F},
    {"&8", Status::Refused, 0.0F},
    {"&H1 0", Status::Refused, 0.0F},
};
INSTANTIATE_TEST_SUITE_P(Radix, NumberAnswerTest, ::testing::ValuesIn(RADIX_FORMS));

constexpr NumberCase TYPE_MARKS[] = {
    {"12!", Status::Value, 12.0F},
    {"1.5#", Status::Value, 1.5F},
    {"1E3!", Status::Value, 1000.0F},
    {"32767%", Status::Value, 32767.0F},
    {"-32768%", Status::Value, -32768.0F},
    {"32768%", Status::OutOfRange, 0.0F},
    {"1.5%", Status::OutOfRange, 0.0F},
    {"1E2%", Status::OutOfRange, 0.0F},
    {"2147483647&", Status::Value, 2147483648.0F},
    {"-2147483648&", Status::Value, -2147483648.0F},
    {"2147483648&", Status::OutOfRange, 0.0F},
    {"2.5&", Status::OutOfRange, 0.0F},
    {"&HFFFF%", Status::Value, -1.0F},
    {"&H10000%", Status::OutOfRange, 0.0F},
    {"&H10000&", Status::Value, 65536.0F},
    {"12!!", Status::Refused, 0.0F},
    {"12 %", Status::Refused, 0.0F},
};
INSTANTIATE_TEST_SUITE_P(TypeMarks, NumberAnswerTest, ::testing::ValuesIn(TYPE_MARKS));

constexpr NumberCase REFUSED_AND_RANGE[] = {
    {"12abc", Status::Refused, 0.0F},
    {"1,2", Status::Refused, 0.0F},
    {",", Status::Refused, 0.0F},
    {"1.2.3", Status::Refused, 0.0F},
    {"--5", Status::Refused, 0.0F},
    {"1E5E", Status::Refused, 0.0F},
    {"Y", Status::Refused, 0.0F},
    {"1E39", Status::OutOfRange, 0.0F},
    {"-1E39", Status::OutOfRange, 0.0F},
    {"1E39,5", Status::OutOfRange, 0.0F},
    {"3.4E38", Status::Value, 3.4E38F},
    // The last value that still rounds to the largest single, and the first that does not.
    {"3.4028235E38", Status::Value, FLT_MAX},
    {"3.4028236E38", Status::OutOfRange, 0.0F},
    // Either side of the double halfway below the overflow threshold; the third line is past
    // it in full but not in its first 18 digits.
    {"3.40282356779733642E38", Status::Value, FLT_MAX},
    {"3.40282356779733643E38", Status::OutOfRange, 0.0F},
    {"340282356779733642900000000000000000000", Status::Value, FLT_MAX},
    // Exponents far past any int: neither overflow nor a crash.
    {"1E99999999999999999999", Status::OutOfRange, 0.0F},
    {"1E-99999999999999999999", Status::Value, 0.0F},
    {"0E99999999999999999999", Status::Value, 0.0F},
    {"1E-46", Status::Value, 0.0F},
};
INSTANTIATE_TEST_SUITE_P(RefusedAndRange, NumberAnswerTest, ::testing::ValuesIn(REFUSED_AND_RANGE));

// 16777217 lies halfway between two singles, so these lines show which digits were used and
// that the value passes through double precision on its way.
constexpr NumberCase ROUNDING[] = {
    // 1.9e-9 above the halfway point is more than half a double's step: the double is above
    // it and the single rounds up.
    {"16777217.0000000019", Status::Value, 16777218.0F},
    // The 19th significant digit is dropped: 1.8e-9 is less than half a double's step, the
    // double is the halfway point itself and the single goes to the even neighbour.
    {"16777217.00000000189", Status::Value, 16777216.0F},
    // Rounded straight to single this would be above the halfway point; through the double
    // it is on it.
    {"16777217.0000000001", Status::Value, 16777216.0F},
    // Dropped digits still count for the magnitude.
    {"1234567890123456789012345", Status::Value, 1.2345679E24F},
    {"12345678901234567890123.45", Status::Value, 1.2345679E22F},
};
INSTANTIATE_TEST_SUITE_P(Rounding, NumberAnswerTest, ::testing::ValuesIn(ROUNDING));

// Found by fuzzing. Just below a power of ten the singles lie farther apart than seven
// digits: 1.0000004E+28 shows as 1E+28, but the single nearest 1E+28 is 9.9999994E+27, which
// shows as 9.999999E+27. Reading back a shown value therefore changes its text once at most,
// and from then on the value and its text stay as they are.
TEST(NumberRoundTrip, BelowAPowerOfTenAShownValueSettlesAfterOneReading) {
    const NumberAnswer typed = parseNumberAnswer("10000004000000000000000e6");
    ASSERT_EQ(typed.status, Status::Value);
    EXPECT_EQ(formatNumber(typed.value), " 1E+28");
    const NumberAnswer readBack = parseNumberAnswer(formatNumber(typed.value));
    ASSERT_EQ(readBack.status, Status::Value);
    EXPECT_EQ(readBack.value, 9.9999994E27F);
    EXPECT_EQ(formatNumber(readBack.value), " 9.999999E+27");
    EXPECT_EQ(parseNumberAnswer(formatNumber(readBack.value)).value, readBack.value);
}

struct TextCase {
    std::string_view line;
    std::optional<std::string_view> text;  // nullopt: refused
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class TextAnswerTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextAnswerTest, ReadsTheLine) {
    const TextCase& c = GetParam();
    const std::optional<std::string> text = parseTextAnswer(c.line);
    ASSERT_EQ(text.has_value(), c.text.has_value());
    if (c.text) {
        EXPECT_EQ(*text, *c.text);
    }
}

constexpr TextCase TEXT_CASES[] = {
    {"", ""},
    {"   ", ""},
    {"  e  ", "e"},
    {"\t\nY", "Y"},
    {"Odd one", "Odd one"},
    {"y", "y"},
    // Only blanks are trimmed at the end; a tab stays part of the text.
    {"Y\t", "Y\t"},
    {"E,5", std::nullopt},
    {",", std::nullopt},
    {"\"a, b\"", "a, b"},
    {"  \"  spaced  \"  ", "  spaced  "},
    {"\"unclosed, to the end ", "unclosed, to the end "},
    {"\"\"", ""},
    {"\"a\"b", std::nullopt},
    {"\"a\",b", std::nullopt},
    {"\"a\" \t", "a"},
    {"say \"hi\"", "say \"hi\""},
};
INSTANTIATE_TEST_SUITE_P(Text, TextAnswerTest, ::testing::ValuesIn(TEXT_CASES));

}  // namespace
}  // namespace monozero
