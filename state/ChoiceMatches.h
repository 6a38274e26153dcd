#pragma once

#include <string_view>

namespace monozero {

// The rule by which a typed letter answer counts: exactly one byte, the capital or the small
// form of `letter` (an ASCII letter). "y" and "Y" choose Y; "YES", " Y" and "" choose nothing.
bool choiceMatches(std::string_view answer, char letter);

}  // namespace monozero
