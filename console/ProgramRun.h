#pragma once

#include <functional>

#include "console/Console.h"
#include "console/keys/Key.h"
#include "console/platform/Platform.h"

namespace monozero {

// Runs `program` on a fresh Console over `platform` and carries out the ending, whichever way
// the program stops: the start-up display mode comes back (clearing a graphics screen) between
// the platform's programEnding and programEnded. Returns how the run ended instead of exiting;
// the process's exit status is always 0.
ProgramStop runConsoleProgram(Platform& platform, const std::function<void(Console&)>& program);

// What happens to a Console outside the program it runs. Tests reach the console's key wait
// through it, to provoke what a prompt meets without going through the line editor.
class ConsoleRun {
  public:
    // The ending that follows every stop; see runConsoleProgram.
    static ProgramStop finish(Console& console, const ProgramStop& stop);

    // The wait for one key that every prompt performs: presents the screen and waits. The end
    // of the input stops the program with error 62; a closed display ends it quietly.
    static Key awaitKey(Console& console) { return console.awaitKey(); }
};

}  // namespace monozero
