#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace monozero {

// The programs' only arguments: --help prints a short usage and --version the version, both
// to the standard output; anything else is refused in one line on the standard error. Returns
// the exit status when `arguments` (argv without the program's name) ask for no game: 0 after
// --help or --version, 2 for anything else. Returns nothing when there are no arguments.
std::optional<int> answerCommandLine(std::string_view program,
                                     std::span<const char* const> arguments);

// What monozero's command line asks for: an exit status as answerCommandLine gives, or a game,
// whose one option is --transcript (the account of what the game says in stream mode).
struct GameCommandLine {
    std::optional<int> exitStatus;
    bool transcript = false;
};
GameCommandLine readGameCommandLine(std::string_view program,
                                    std::span<const char* const> arguments);

}  // namespace monozero
