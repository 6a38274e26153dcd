#include "console/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace monozero {
namespace {

struct Case {
    float value;
    const char* expected;
};

void expectFormats(std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        char exact[64];
        std::snprintf(exact, sizeof exact, "%.9g", static_cast<double>(c.value));
        EXPECT_EQ(formatNumber(c.value), c.expected) << "value " << exact;
    }
}

TEST(NumberFormat, ShowsTheStandardExamples) {
    expectFormats({
        {0.0F, " 0"},
        {17.0F, " 17"},
        {1000.0F, " 1000"},
        {-25.5F, "-25.5"},
        {0.1F, " .1"},
        {-0.0001F, "-.0001"},
        {123.456F, " 123.456"},
        {2.0F / 3.0F, " .6666667"},
        {1234567.0F, " 1234567"},
        {12345678.0F, " 1.234568E+07"},
        {1e7F, " 1E+07"},
        {1e-7F, " .0000001"},
        {1e-8F, " 1E-08"},
        {1.2345e-4F, " 1.2345E-04"},
        {3.4e38F, " 3.4E+38"},
    });
}

// Values where rounding the float through a shorter decimal, or rounding ties to even as
// printf does, would give another text.
TEST(NumberFormat, RoundsTheExactValueOnItsEighthDigit) {
    expectFormats({
        {16777215.0F, " 1.677722E+07"},  // eighth digit 5, nothing after it
        {16777205.0F, " 1.677721E+07"},  // the same tie where printf's %.7g gives 1.67772e+07
        {10000005.0F, " 1.000001E+07"},  // and where it gives 1e+07
        {99999992.0F, " 9.999999E+07"},  // the float next below 1E+08
        {0.99999994F, " .9999999"},      // exactly 0.99999994039...: the eighth digit is 4
        {9.9999994e-8F, " 9.999999E-08"},
        {2.5e-7F, " 2.5E-07"},  // exactly 2.4999999937e-7: carry through six nines
        {0.01F, " .01"},        // exactly 0.0099999997765: carry into a shorter form
        {1e-6F, " .000001"},    // exactly 9.99999997e-7: carry across a power of ten
        {1e-8F, " 1E-08"},      // exactly 9.99999994e-09: up through every digit
        {0.3F, " .3"},          // exactly 0.300000011920928955...
        {1.0000001F, " 1"},     // 1.00000011920928955: the eighth digit is 1
        {1.0000006F, " 1.000001"},
        {-0.0F, " 0"},  // negative zero has no sign
        {-1.5F, "-1.5"},
        {-16777215.0F, "-1.677722E+07"},
    });
}

TEST(NumberFormat, ChoosesPlainOrScientificAtTheLimits) {
    expectFormats({
        {9999999.0F, " 9999999"},  // seven digits before the point
        {10000000.0F, " 1E+07"},   // eight would be needed
        {1234.5F, " 1234.5"},
        {123456.7F, " 123456.7"},
        {1.5e-7F, " 1.5E-07"},  // the last digit's power -8 is too small
        {100.0F, " 100"},
        {1e6F, " 1000000"},
        {1.5e7F, " 1.5E+07"},
        {1e10F, " 1E+10"},
        {1e-10F, " 1E-10"},
    });
}

TEST(NumberFormat, ExtremesOfTheSingleRangeDoNotBreakTheFormat) {
    expectFormats({
        {FLT_MAX, " 3.402823E+38"},
        {-FLT_MAX, "-3.402823E+38"},
        {FLT_MIN, " 1.175494E-38"},
        {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
        {std::nextafter(FLT_MIN, 0.0F), " 1.175494E-38"},  // the largest denormal
    });
}

}  // namespace
}  // namespace monozero
