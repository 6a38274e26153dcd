// The program: the game on the terminal when both ends of the process are one, otherwise in
// stream mode. The game takes no command line; only --help and --version are answered.
#include <unistd.h>

#include <memory>
#include <span>

#include "app/CommandLine.h"

#include "console/ProgramRun.h"
#include "console/backends/stream/StreamPlatform.h"
#include "console/backends/terminal/TerminalPlatform.h"
#include "game/RunGame.h"

namespace {

std::unique_ptr<monozero::Platform> openPlatform() {
    if (isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1) {
        if (auto terminal = monozero::openTerminalPlatform()) {
            return terminal;
        }
    }
    return monozero::openStreamPlatform();
}

}  // namespace

int main(int argc, char** argv) {
    const std::span<const char* const> arguments(argv + 1,
                                                 static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    if (const auto status = monozero::answerCommandLine("monozero", arguments)) {
        return *status;
    }
    const std::unique_ptr<monozero::Platform> platform = openPlatform();
    monozero::runConsoleProgram(*platform,
                                [](monozero::Console& console) { monozero::runGame(console); });
    return 0;
}
