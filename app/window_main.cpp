// The program in a desktop window. There is no command line to read.
#include <memory>

#include "console/ProgramRun.h"
#include "console/backends/window/WindowPlatform.h"
#include "game/RunGame.h"

int main() {
    const std::unique_ptr<monozero::Platform> platform = monozero::openWindowPlatform();
    if (!platform) {
        return 1;  // no window could be opened; the reason is already on the error stream
    }
    monozero::runConsoleProgram(*platform,
                                [](monozero::Console& console) { monozero::runGame(console); });
    return 0;
}
