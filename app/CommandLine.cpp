/*
 * Answers the options that ask for text rather than a game, and refuses arguments it does not
 * know. Both entry points return an optional exit status: a value tells the caller to end with it,
 * and an empty one lets the game start. readGameCommandLine takes --transcript itself and passes
 * the rest to answerCommandLine. Requested text goes through answer to standard output, while
 * refusals go to standard error with status 2.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/platform/PrintableText.h"

namespace monozero {

namespace {

// One text serves both programs: it is printed unchanged whichever program name was passed in.
constexpr std::string_view USAGE =
    "MONOZERO: single-zero roulette for one to four players at one keyboard.\n"
    "\n"
    "  monozero          plays on the terminal (at least 80x24)\n"
    "  monozero-window   plays in a desktop window\n"
    "  monozero --transcript\n"
    "                    plays in stream mode, writing what the game says as plain lines\n"
    "                    (prompts, answers, results) for screen readers and logs\n"
    "\n"
    "When its input or output is not a terminal, monozero plays in stream mode: keys come\n"
    "from standard input and each screen is written to standard output as text.\n"
    "The game itself takes no other arguments.\n"
    "\n"
    "Options: -h, --help (this text), --version.\n"
    "\n"
    "Keys at a prompt:\n"
    "  Enter              ends the answer\n"
    "  Backspace, Del     delete the character before, under the cursor\n"
    "  Left, Right        move the cursor one character\n"
    "  Home (Ctrl+K)      to the start of the answer\n"
    "  End (Ctrl+N)       to the end of the answer\n"
    "  Ctrl+Left, Right   to the previous, next word\n"
    "  Ins                insert mode on or off\n"
    "  Esc                erases the answer\n"
    "  Ctrl+End           deletes to the end of the answer\n"
    "  Ctrl+C             stops the game\n"
    "\n"
    "Environment:\n"
    "  MONOZERO_RENDERING=sixel, kitty, braille, blocks, ascii or text\n"
    "                    how the terminal shows the table: an exact picture (sixel,\n"
    "                    kitty), characters (braille, blocks, or ascii for any font),\n"
    "                    or the printed text alone, for screen readers (text)\n"
    "  MONOZERO_REDUCED_MOTION=1\n"
    "                    a spin of at most three changes a second, also in the window\n"
    "\n"
    "Every key and the stream format are in the manual: man 6 monozero.\n";

void write(std::FILE* stream, std::string_view text) {
    // The length is passed because a string_view need not end in a null. The result is dropped
    // here; answer asks the stream afterwards whether anything failed.
    std::fwrite(text.data(), 1, text.size(), stream);
}

// Writes an answer to standard output: 0, or 1 when it could not be written (a reader gone
// away is no failure), said on standard error.
int answer(std::string_view program, std::string_view what, std::string_view text) {
    write(stdout, text);
    // Both checks are needed: fflush reports a failure of the last buffered bytes, ferror
    // remembers one from the earlier fwrite.
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return 0;
    }
    if (errno == EPIPE) {
        return 0;
    }
    write(stderr, std::string(program) + ": cannot write " + std::string(what) +
                      " to standard output: " + std::strerror(errno) + "\n");
    return 1;
}

// Status 2 sets a mistyped command line apart from status 1, which answer gives for output that
// failed.
int refuse(std::string_view program, std::string_view argument) {
    write(stderr, std::string(program) + ": unknown argument '" + printableText(argument) +
                      "'; try " + std::string(program) + " --help\n");
    return 2;
}

}  // namespace

std::optional<int> answerCommandLine(std::string_view program,
                                     std::span<const char* const> arguments) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    const std::string_view first = arguments.front();
    if (arguments.size() == 1 && (first == "--help" || first == "-h")) {
        return answer(program, "the help", USAGE);
    }
    if (arguments.size() == 1 && first == "--version") {
        // MONOZERO_VERSION must be a string literal, since it is joined to its neighbours at
        // compile time.
        return answer(program, "the version", std::string(program) + " " MONOZERO_VERSION "\n");
    }
    // A known option gets here only with something after it, so arguments[1] exists. For "--help
    // extra" the word refused is "extra"; for "extra --help" it is "extra" again, as the first.
    return refuse(program, first == "--help" || first == "-h" || first == "--version"
                               ? std::string_view(arguments[1])
                               : first);
}

GameCommandLine readGameCommandLine(std::string_view program,
                                    std::span<const char* const> arguments) {
    // The option counts only in first place: "--help --transcript" falls through to
    // answerCommandLine, which refuses "--transcript".
    if (!arguments.empty() && std::string_view(arguments.front()) == "--transcript") {
        if (arguments.size() == 1) {
            return GameCommandLine{std::nullopt, true};
        }
        // The option is known; what follows it is what is refused.
        return GameCommandLine{refuse(program, arguments[1]), false};
    }
    // Without arguments the status comes back empty, which means a game without the transcript.
    return GameCommandLine{answerCommandLine(program, arguments), false};
}

}  // namespace monozero
