#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace monozero::bench {

// The terminals the benchmarks play on: a type, the answers it gives to the program's queries
// (as the real terminal was seen to answer, at 8x16 cells), and variables for the program.
struct TerminalKind {
    std::string_view name;
    std::string_view term;
    std::string_view answers;  // empty: it answers nothing
    std::vector<std::string> environment;
};

inline const std::array<TerminalKind, 6> TERMINAL_KINDS = {{
    // Answers nothing: braille, once the wait for the answers is over.
    {"xterm-256color", "xterm-256color", "", {}},
    // Not asked at all.
    {"screen", "screen", "", {}},
    // Braille asked for by name: nothing asked, as before pictures.
    {"braille", "xterm-256color", "", {"MONOZERO_RENDERING=braille"}},
    {"xterm-vt340",
     "xterm",
     "\x1bP>|XTerm(379)\x1b\\\x1b[?2;0;640;400S\x1b]10;rgb:0000/0000/0000\x1b\\"
     "\x1b]11;rgb:ffff/ffff/ffff\x1b\\\x1b[?63;1;2;4;6;9;15;16;22;28c",
     {}},
    // The same with the 10x20 font: larger cells, more pixels to a picture.
    {"xterm-vt340-10x20",
     "xterm",
     "\x1bP>|XTerm(379)\x1b\\\x1b[?2;0;800;500S\x1b]10;rgb:0000/0000/0000\x1b\\"
     "\x1b]11;rgb:ffff/ffff/ffff\x1b\\\x1b[?63;1;2;4;6;9;15;16;22;28c",
     {}},
    {"kitty",
     "xterm-kitty",
     "\x1bP>|kitty(0.26.5)\x1b\\\x1b[6;16;8t\x1b]10;rgb:dddd/dddd/dddd\x1b\\"
     "\x1b]11;rgb:0000/0000/0000\x1b\\\x1b_Gi=31;OK\x1b\\\x1b[?62;c",
     {}},
}};

}  // namespace monozero::bench
