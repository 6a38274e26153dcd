#pragma once

#include <string>
#include <string_view>

namespace monozero::test {

// A parameter's text as part of a test's name, which may hold only letters, digits and
// underscores: "xterm-256color" becomes "xterm256color".
inline std::string testName(std::string_view text) {
    std::string name(text);
    std::erase(name, '-');
    return name;
}

}  // namespace monozero::test
