#pragma once

#include <string_view>

#include "console/backends/terminal/cells/CellRendering.h"
#include "console/backends/terminal/picture/TerminalAnswers.h"

namespace monozero {

// What is known of terminals by the name they give (XTVERSION), beyond their descriptions.

// Whether `version` (XTVERSION's answer, as TerminalAnswers keeps it) names xterm.
bool namesXterm(std::string_view version);

// Whether the terminal named by `version` chooses the cursor's shape by DECSCUSR (see
// DECSCUSR_FORMAT), which some of their descriptions do not say: xterm and kitty.
bool understandsCursorShapes(std::string_view version);

// DECSCUSR in the description's notation (a shape number as the one parameter), and the
// request for the terminal's own shape.
constexpr std::string_view DECSCUSR_FORMAT = "\x1b[%p1%d q";
constexpr std::string_view DECSCUSR_OWN_SHAPE = "\x1b[0 q";

// Whether to tell the user, as the program ends, how to see the table where the terminal's
// font may have no braille: `answers` name xterm, which offered no picture protocol, and the
// table was drawn in `rendering` braille. The font itself cannot be asked (xterm refuses the
// font query) and its cell size tells nothing.
bool wantsFontHint(const TerminalAnswers& answers, CellRendering rendering);

// The hint itself: two lines, each ended by a line feed.
constexpr std::string_view FONT_HINT =
    "monozero: xterm shows the exact table when started as a VT340 (xterm -ti vt340);\n"
    "where its font has no braille, MONOZERO_RENDERING=ascii draws it with any font.\n";

}  // namespace monozero
