// The program in a desktop window. The game takes no command line; only --help and --version
// are answered.
#include <memory>
#include <span>

#include "app/CommandLine.h"
#include "app/WindowIcon.h"

#include "console/ProgramRun.h"
#include "console/backends/window/WindowPlatform.h"
#include "game/RunGame.h"

int main(int argc, char** argv) {
    const std::span<const char* const> arguments(argv + 1,
                                                 static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    if (const auto status = monozero::answerCommandLine("monozero-window", arguments)) {
        return *status;
    }
    const std::unique_ptr<monozero::Platform> platform =
        monozero::openWindowPlatform({monozero::WINDOW_ICON_SIZE, monozero::WINDOW_ICON_PIXELS});
    if (!platform) {
        return 1;  // no window could be opened; the reason is already on the error stream
    }
    monozero::runConsoleProgram(*platform,
                                [](monozero::Console& console) { monozero::runGame(console); });
    return 0;
}
