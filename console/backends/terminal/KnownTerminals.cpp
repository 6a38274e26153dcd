/*
 * Judges a terminal's abilities from the start of the version text it reports, matched exactly,
 * case and opening parenthesis included.
 */
#include "console/backends/terminal/private/KnownTerminals.h"

namespace monozero {

bool namesXterm(std::string_view version) {
    // xterm names itself and its patch level, "XTerm(379)".
    return version.starts_with("XTerm(");
}

bool understandsCursorShapes(std::string_view version) {
    return namesXterm(version) || version.starts_with("kitty(");
}

bool wantsFontHint(const TerminalAnswers& answers, CellRendering rendering) {
    // Until the attributes answer is in, a false sixel may only mean that nothing was heard.
    return rendering == CellRendering::Braille && answers.attributesSeen && !answers.sixel &&
           !answers.kittyGraphics && namesXterm(answers.version);
}

}  // namespace monozero
