#include "console/input/DecimalValue.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>

namespace monozero {
namespace {

struct DecimalCase {
    const char* digits;
    std::int64_t powerOfTen;
    double expected;
};

// Each expected value is the double nearest to the exact decimal, written as a hexadecimal
// literal where the decimal one would itself need a correct conversion to be trusted.
constexpr DecimalCase DECIMAL_CASES[] = {
    {"0", 0, 0.0},
    {"1", -1, 0x1.999999999999ap-4},  // 0.1
    {"123456789012345678", -17, 0x1.3c0ca428c59fbp+0},
    // 2^53 + 1 lies halfway between two doubles: the tie goes to the even one, 2^53.
    {"9007199254740993", 0, 0x1p53},
    // 2^53 + 3 is also a tie, whose even neighbour is above it.
    {"9007199254740995", 0, 0x1.0000000000002p53},
    // Just above the tie of 2^53 + 1, in the eighteenth digit: rounds up.
    {"900719925474099301", -2, 0x1.0000000000001p53},
    {"340282356779733661637539395458142568448", 0, 0x1.ffffffp127},  // half past FLT_MAX
    {"17976931348623157", 292, DBL_MAX},
    {"14012984643248171", -61, 0x1p-149},  // about the smallest single, 1.4E-45
    {"3", -324, 0x0.0000000000001p-1022},  // rounds up to the smallest double
    {"24703282292062327", -340, 0.0},      // below half the smallest double
};

TEST(DecimalValue, IsTheNearestDoubleWithTiesToEven) {
    for (const auto& c : DECIMAL_CASES) {
        EXPECT_EQ(decimalValue(c.digits, c.powerOfTen), c.expected)
            << c.digits << "e" << c.powerOfTen;
    }
}

}  // namespace
}  // namespace monozero
