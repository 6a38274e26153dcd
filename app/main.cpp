// The program: the game on the terminal when both ends of the process are one, otherwise in
// stream mode. There is no command line to read.
#include <unistd.h>

#include <memory>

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

int main() {
    const std::unique_ptr<monozero::Platform> platform = openPlatform();
    monozero::runConsoleProgram(*platform,
                                [](monozero::Console& console) { monozero::runGame(console); });
    return 0;
}
