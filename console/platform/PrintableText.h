#pragma once

#include <string>
#include <string_view>

namespace monozero {

// Outside text (an argument, an environment variable) as it may be shown in a message to a
// terminal: printable ASCII kept, every other byte as '?', and at most 40 characters, a longer
// text cut short with "...". No control byte or escape sequence gets through.
std::string printableText(std::string_view text);

}  // namespace monozero
