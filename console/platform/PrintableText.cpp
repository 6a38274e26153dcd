/*
 * Copies the start of a text byte by byte, replacing what is not printable ASCII.
 */
#include "console/platform/PrintableText.h"

namespace monozero {

std::string printableText(std::string_view text, std::size_t longest) {
    std::string shown;
    // substr limits the length itself, so a shorter text is taken whole.
    for (const char c : text.substr(0, longest)) {
        const auto code = static_cast<unsigned char>(c);
        shown.push_back(code >= 0x20 && code < 0x7F ? c : '?');
    }
    if (text.size() > longest) {
        shown += "...";
    }
    return shown;
}

}  // namespace monozero
