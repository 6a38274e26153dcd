#pragma once

#include "console/platform/Platform.h"

namespace monozero {

// Thrown by the console's ending operations once the report is shown; caught only by
// runConsoleProgram, so the stack unwinds through the game without the game knowing.
struct ProgramStop {
    StopKind how = StopKind::Normal;
    int errorNumber = 0;
};

}  // namespace monozero
