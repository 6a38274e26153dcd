#include "console/platform/PrintableText.h"

#include <cstddef>

namespace monozero {

std::string printableText(std::string_view text) {
    constexpr std::size_t LONGEST_SHOWN = 40;
    std::string shown;
    for (const char c : text.substr(0, LONGEST_SHOWN)) {
        const auto code = static_cast<unsigned char>(c);
        shown.push_back(code >= 0x20 && code < 0x7F ? c : '?');
    }
    if (text.size() > LONGEST_SHOWN) {
        shown += "...";
    }
    return shown;
}

}  // namespace monozero
