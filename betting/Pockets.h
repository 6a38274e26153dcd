#pragma once

#include <cmath>

namespace monozero {

// Whether the drawn number counts as even: its half has no fraction. Zero passes this test;
// the callers deal with zero first.
inline bool isEvenNumber(float number) {
    const long double half = static_cast<long double>(number) / 2.0L;
    return std::floor(half) == half;
}

// The third of the table holding `number`: 1 for 1-12, 2 for 13-24, 3 for 25-36, 0 otherwise.
inline int thirdOf(float number) {
    if (number >= 1.0F && number <= 12.0F) {
        return 1;
    }
    if (number >= 13.0F && number <= 24.0F) {
        return 2;
    }
    if (number >= 25.0F && number <= 36.0F) {
        return 3;
    }
    return 0;
}

}  // namespace monozero
