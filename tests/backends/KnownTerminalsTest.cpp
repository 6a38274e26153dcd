/*
 * Checks what is concluded from the name and version a terminal reports: whether it is xterm,
 * whether it knows cursor shapes, and whether the user should see the hint about fonts. The hint's
 * own text is measured too, against the narrowest width the game accepts.
 */
#include "console/backends/terminal/private/KnownTerminals.h"

#include <gtest/gtest.h>

#include <string>

#include "console/backends/terminal/private/EnlargeRequest.h"

namespace monozero {
namespace {

TEST(KnownTerminals, XtermAndKittyChooseCursorShapesByName) {
    struct Case {
        const char* version;
        bool xterm;
        bool shapes;
    };
    // The name has to stand at the start and in the terminal's own spelling: "xterm" in small
    // letters and "MyXTerm(1)" are both turned down.
    const Case cases[] = {
        {"XTerm(379)", true, true},   {"kitty(0.26.5)", false, true},
        {"tmux 3.3a", false, false},  {"WezTerm 20230712", false, false},
        {"xterm", false, false},      {"", false, false},
        {"MyXTerm(1)", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(namesXterm(c.version), c.xterm);
        EXPECT_EQ(understandsCursorShapes(c.version), c.shapes);
    }
}

TEST(KnownTerminals, TheFontHintIsForXtermWithoutPicturesDrawingBraille) {
    const auto answers = [](const char* version, bool sixel, bool kitty) {
        TerminalAnswers answered;
        // Marks the answers as complete, unlike the default TerminalAnswers of the last case.
        answered.attributesSeen = true;
        answered.version = version;
        answered.sixel = sixel;
        answered.kittyGraphics = kitty;
        return answered;
    };
    struct Case {
        const char* what;
        TerminalAnswers answers;
        CellRendering rendering;
        bool expected;
    };
    // The first row is the only one that wants the hint; the next three each change one thing
    // about it, either a picture protocol or the rendering.
    const Case cases[] = {
        {"plain xterm", answers("XTerm(379)", false, false), CellRendering::Braille, true},
        {"xterm as a VT340", answers("XTerm(379)", true, false), CellRendering::Braille, false},
        {"xterm, ASCII", answers("XTerm(379)", false, false), CellRendering::Ascii, false},
        {"xterm, text", answers("XTerm(379)", false, false), CellRendering::Text, false},
        {"kitty", answers("kitty(0.26.5)", false, true), CellRendering::Braille, false},
        {"tmux", answers("tmux 3.3a", false, false), CellRendering::Braille, false},
        {"no answers", TerminalAnswers{}, CellRendering::Braille, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wantsFontHint(c.answers, c.rendering), c.expected);
    }
    // Two lines that fit the narrowest terminal the game plays on.
    std::size_t lines = 0;
    for (std::size_t start = 0; start < FONT_HINT.size(); ++lines) {
        const std::size_t end = FONT_HINT.find('\n', start);
        // Every line, the last included, must end in a newline. Stopping here also matters for the
        // loop: npos + 1 is 0, and it would start over for ever.
        ASSERT_NE(end, std::string_view::npos);
        EXPECT_LE(end - start, static_cast<std::size_t>(NEEDED_COLUMNS));
        start = end + 1;
    }
    EXPECT_EQ(lines, 2U);
}

}  // namespace
}  // namespace monozero
