// What the terminal's name, as it answers XTVERSION, changes: the cursor's shape chosen by
// DECSCUSR where the description (xterm-kitty's) does not say how, and the hint on the font at
// the end where xterm got the table in braille.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "PtyGame.h"

namespace monozero::test {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view ATTRIBUTES_QUERY = "\x1b[c";
constexpr std::string_view HINT = "started as a VT340 (xterm -ti vt340);";

struct NamedTerminal {
    const char* name;
    const char* term;        // its description, with or without a way to choose the shape
    const char* version;     // XTVERSION's answer
    const char* attributes;  // Primary Device Attributes
    const char* underline;   // what chooses the underline at a prompt; null: none may come
    const char* ownShape;    // what gives the terminal its own shape back at the end
    bool hint;
};

void PrintTo(const NamedTerminal& terminal, std::ostream* out) {
    *out << terminal.name;
}

class TerminalByName : public ::testing::TestWithParam<NamedTerminal> {};

TEST_P(TerminalByName, ChoosesTheCursorShapeAndGivesTheFontHintAsItsNameSays) {
    const NamedTerminal& terminal = GetParam();
    PtyGame game(PtyGame::Settings{{"TERM", terminal.term}});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.readUntil(ATTRIBUTES_QUERY));
    const std::string answers =
        std::string("\x1bP>|") + terminal.version + "\x1b\\" + terminal.attributes;
    ASSERT_TRUE(game.type(answers));
    // A name that may speak kitty graphics is asked a second round.
    const std::size_t firstRound = game.outputSize();
    if (game.readUntil(ATTRIBUTES_QUERY, firstRound, 500ms)) {
        ASSERT_TRUE(game.type(terminal.attributes));
    }
    if (terminal.underline != nullptr) {
        // At the prompt already waiting: the underline, without a key.
        EXPECT_TRUE(game.readUntil(terminal.underline));
    }
    ASSERT_TRUE(game.readUntil("NUMBER OF PLAYERS"));
    ASSERT_TRUE(game.type("0\r"));
    ASSERT_TRUE(game.waitForExit().has_value());
    game.readFor(200ms);
    if (terminal.underline != nullptr) {
        EXPECT_TRUE(game.readUntil(terminal.ownShape, 0, 0ms));
    } else {
        // No DECSCUSR at all: the terminal's shape is left alone.
        for (const std::string_view shape : {"\x1b[0 q", "\x1b[1 q", "\x1b[3 q"}) {
            EXPECT_FALSE(game.readUntil(shape, 0, 0ms)) << shape.substr(1);
        }
    }
    EXPECT_EQ(game.readUntil(HINT, 0, 0ms), terminal.hint);
}

constexpr const char* PLAIN_XTERM = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
constexpr const char* XTERM_AS_VT340 = "\x1b[?63;1;2;4;6;9;15;16;22;28c";
constexpr const char* DECSCUSR_UNDERLINE = "\x1b[3 q";
constexpr const char* DECSCUSR_OWN_SHAPE = "\x1b[0 q";

INSTANTIATE_TEST_SUITE_P(
    Names, TerminalByName,
    ::testing::Values(
        NamedTerminal{"Kitty", "xterm-kitty", "kitty(0.26.5)", "\x1b[?62;c", DECSCUSR_UNDERLINE,
                      DECSCUSR_OWN_SHAPE, false},
        NamedTerminal{"XtermWithoutShapesInItsDescription", "xterm-kitty", "XTerm(379)",
                      PLAIN_XTERM, DECSCUSR_UNDERLINE, DECSCUSR_OWN_SHAPE, true},
        // The description's own way, and its own way back.
        NamedTerminal{"PlainXterm", "xterm-256color", "XTerm(379)", PLAIN_XTERM, "\x1b[3 q",
                      "\x1b[2 q", true},
        NamedTerminal{"XtermAsVt340", "xterm-256color", "XTerm(379)", XTERM_AS_VT340, "\x1b[3 q",
                      "\x1b[2 q", false},
        NamedTerminal{"Tmux", "xterm-kitty", "tmux 3.3a", "\x1b[?1;2c", nullptr, nullptr, false},
        NamedTerminal{"Unnamed", "xterm-kitty", "", PLAIN_XTERM, nullptr, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace monozero::test
