#pragma once

#include "console/Console.h"
#include "console/keys/Key.h"
#include "console/ProgramRun.h"
#include "console/ProgramStop.h"

namespace monozero {

// What happens to a Console outside the program it runs: the ending that follows every stop,
// carried out by runConsoleProgram. Tests also reach the console's key wait through it, to
// provoke what a prompt meets without going through the line editor.
class ConsoleRun {
  public:
    // The start-up display mode comes back (clearing a graphics screen) between the platform's
    // programEnding and programEnded.
    static RunOutcome finish(Console& console, const ProgramStop& stop);

    // The wait for one key that every prompt performs; see Console::awaitKey.
    static Key awaitKey(Console& console) { return console.awaitKey(); }
};

}  // namespace monozero
