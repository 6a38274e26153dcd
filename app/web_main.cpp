// The program on a web page. The page starts it; there is no command line.
#include <memory>

#include "console/ProgramRun.h"
#include "console/backends/web/WebPlatform.h"
#include "game/RunGame.h"

int main() {
    const std::unique_ptr<monozero::Platform> platform = monozero::openWebPlatform();
    monozero::runConsoleProgram(*platform,
                                [](monozero::Console& console) { monozero::runGame(console); });
    return 0;
}
