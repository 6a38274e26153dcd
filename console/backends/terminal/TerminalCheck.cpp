/*
 * Decides whether the terminal that a TERM value names can be drawn on, and returns the reason to
 * show the user, or nullopt when it can.
 */
#include "console/backends/terminal/TerminalPlatform.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <string_view>

#include "console/platform/PrintableText.h"

namespace monozero {

namespace {

constexpr const char* SUGGESTION = "try TERM=xterm-256color";

}  // namespace

std::optional<std::string> whyTerminalCannotPlay(const char* term) {
    if (term == nullptr || *term == '\0') {
        return std::string("TERM is not set, so the terminal's type is unknown; ") + SUGGESTION;
    }
    const std::string named = "TERM=" + printableText(term);
    int found = 0;
    // The library's prototype predates const. With an error slot it reports instead of printing.
    if (setupterm(const_cast<char*>(term), STDOUT_FILENO, &found) != OK) {
        return named + " is unknown here; " + SUGGESTION;
    }
    const char* moveCursor = tigetstr(const_cast<char*>("cup"));
    const bool placesCursor = moveCursor != nullptr && moveCursor != reinterpret_cast<char*>(-1);
    // The description was loaded only for this question. The verdict is already in placesCursor,
    // as moveCursor points into what is freed here.
    del_curterm(cur_term);
    if (!placesCursor) {
        return named + " cannot place the cursor; " + SUGGESTION;
    }
    return std::nullopt;
}

}  // namespace monozero
