#pragma once

#include <type_traits>

namespace monozero {

// The object representation of `from` read as a `To` of the same size, as std::bit_cast does;
// for the standard libraries that do not have it yet. Both types must be trivially copyable.
template <typename To, typename From>
constexpr To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bitCast needs types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "bitCast needs trivially copyable types");
    return __builtin_bit_cast(To, from);
}

}  // namespace monozero
