#pragma once

#include <functional>

#include "console/Console.h"
#include "console/platform/Platform.h"

namespace monozero {

// How a run ended, for the caller (and for tests, which run whole programs in-process).
struct RunOutcome {
    StopKind how = StopKind::Normal;
    int errorNumber = 0;  // the run-time error's number when `how` is Error
};

// Runs `program` on a fresh Console over `platform` and carries out the ending, whichever way
// the program stops: the start-up display mode comes back and the platform restores what it
// changed. Returns instead of exiting; the process's exit status is always 0.
RunOutcome runConsoleProgram(Platform& platform, const std::function<void(Console&)>& program);

}  // namespace monozero
