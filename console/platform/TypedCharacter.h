#pragma once

#include <cstdint>
#include <optional>

namespace monozero {

// The code-page-437 code that a character typed as text stands for, when the code page has it
// and the line editor types that code. The symbol of a control code counts only where the
// editor types the code (the sun, the arrows): the others (a heart for Ctrl+C, a note for Enter)
// would act as a command, which only the control keys give. U+007F is a control too, not the
// house symbol of code 127 (U+2302).
std::optional<std::uint8_t> typedCode(char32_t character);

}  // namespace monozero
