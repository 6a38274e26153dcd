#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace monozero {

// Outside text (an argument, an environment variable, a library's message) as it may be shown
// in a message to a terminal: printable ASCII kept, every other byte as '?', and at most
// `longest` characters, a longer text cut short with "...". No control byte or escape sequence
// gets through.
std::string printableText(std::string_view text, std::size_t longest = 40);

}  // namespace monozero
