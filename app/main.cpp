// The program: the game on the terminal when both ends of the process are one, otherwise in
// stream mode; with --transcript always in stream mode, writing the transcript of what the game
// says, which reads well line by line on a terminal too. Besides it only --help and --version
// are answered. A terminal that cannot show the game is named, with what to do, and the program
// ends with status 1: stream mode on a terminal would scroll and take its keys' sequences as
// typing. So does stream mode whose output could not be written (a full disk), said in one line;
// a reader that goes away ends the game quietly, with status 0.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <utility>

#include "app/CommandLine.h"

#include "console/ProgramRun.h"
#include "console/backends/stream/StreamPlatform.h"
#include "console/backends/terminal/TerminalPlatform.h"
#include "game/RunGame.h"

namespace {

constexpr int UNFIT_TERMINAL_STATUS = 1;
constexpr int OUTPUT_FAILED_STATUS = 1;

bool onTerminal() {
    return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::span<const char* const> arguments(argv + 1,
                                                 static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    const auto commandLine = monozero::readGameCommandLine("monozero", arguments);
    if (commandLine.exitStatus) {
        return *commandLine.exitStatus;
    }
    std::unique_ptr<monozero::Platform> platform;
    const monozero::StreamPlatform* stream = nullptr;  // the platform, in stream mode
    const auto openStream = [&](monozero::StreamOutput output) {
        auto opened = monozero::openStreamPlatform(output);
        stream = opened.get();
        platform = std::move(opened);
    };
    if (commandLine.transcript) {
        openStream(monozero::StreamOutput::Transcript);
    } else if (onTerminal()) {
        if (const auto why = monozero::whyTerminalCannotPlay(std::getenv("TERM"))) {
            std::fprintf(stderr, "monozero: %s\n", why->c_str());
            return UNFIT_TERMINAL_STATUS;
        }
        platform = monozero::openTerminalPlatform();
        if (!platform) {
            std::fprintf(stderr,
                         "monozero: the terminal cannot be set up for the game; "
                         "try TERM=xterm-256color\n");
            return UNFIT_TERMINAL_STATUS;
        }
    } else {
        openStream(monozero::StreamOutput::Snapshots);
    }
    monozero::runConsoleProgram(*platform,
                                [](monozero::Console& console) { monozero::runGame(console); });
    if (stream != nullptr) {
        if (const auto failure = stream->outputFailure()) {
            std::fprintf(stderr, "monozero: %s\n", failure->c_str());
            return OUTPUT_FAILED_STATUS;
        }
    }
    return 0;
}
