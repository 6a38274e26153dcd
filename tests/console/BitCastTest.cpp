/*
 * Checks that bitCast carries bit patterns unchanged between floating-point values and integers,
 * both at compile time and at run time.
 */
#include "console/text/BitCast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace monozero {
namespace {

static_assert(bitCast<std::uint32_t>(1.0F) == 0x3F800000U, "usable in constant expressions");

TEST(BitCast, ReadsTheStoredPatternOfSinglesAndDoubles) {
    EXPECT_EQ(bitCast<std::uint32_t>(-0.0F), 0x80000000U);
    EXPECT_EQ(bitCast<std::uint32_t>(std::numeric_limits<float>::denorm_min()), 1U);
    // -2.5 is -1.25 * 2^1: sign and exponent give C00, the fraction .25 gives the 4.
    EXPECT_EQ(bitCast<std::uint64_t>(-2.5), 0xC004000000000000ULL);
    EXPECT_EQ(bitCast<float>(0x7F7FFFFFU), std::numeric_limits<float>::max());
}

TEST(BitCast, KeepsANanPayloadThroughARoundTrip) {
    constexpr std::uint32_t QUIET_NAN_WITH_PAYLOAD = 0x7FC01234U;
    // Compared as integers, because a NaN is unequal even to itself.
    EXPECT_EQ(bitCast<std::uint32_t>(bitCast<float>(QUIET_NAN_WITH_PAYLOAD)),
              QUIET_NAN_WITH_PAYLOAD);
}

}  // namespace
}  // namespace monozero
