#pragma once

#include "console/Console.h"

namespace monozero {

// The whole game on `console`: the opening screen and setup, the rounds, and the closing
// screen. Owns the game record and the random generator for the run. Does not return
// normally: every path ends the program through the console (endProgram, a break or a
// run-time error), which unwinds to runConsoleProgram.
void runGame(Console& console);

}  // namespace monozero
