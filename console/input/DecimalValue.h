#pragma once

#include <cstdint>
#include <string_view>

namespace monozero {

// The double nearest to digits x 10^powerOfTen, ties to even. `digits` holds only the ASCII
// digits 0 to 9, at least one of them, and at most 40 of them; `powerOfTen` lies within
// -400 to 400. No decimal point is read, so the result is the same in every locale.
double decimalValue(std::string_view digits, std::int64_t powerOfTen);

}  // namespace monozero
