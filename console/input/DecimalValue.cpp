#include "console/input/DecimalValue.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace monozero {

double decimalValue(std::string_view digits, std::int64_t powerOfTen) {
    // "digits" "e" "exponent": the C library reads this form alike in every locale, because the
    // locale only decides the decimal point, and there is none. It rounds correctly, which a
    // conversion by hand through powers of ten would not.
    std::array<char, 64> text{};
    const int written =
        std::snprintf(text.data(), text.size(), "%.*se%lld", static_cast<int>(digits.size()),
                      digits.data(), static_cast<long long>(powerOfTen));
    if (written < 0 || static_cast<std::size_t>(written) >= text.size()) {
        std::abort();  // outside the stated limits: a programming error
    }
    return std::strtod(text.data(), nullptr);
}

}  // namespace monozero
