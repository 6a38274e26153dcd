// Placeholder until the program end lands.
#include <cstdlib>
#include "console/ProgramRun.h"
namespace monozero {
void Console::endProgram() { std::abort(); }
void Console::runTimeError(int, StopAddress) { std::abort(); }
void Console::breakProgram() { std::abort(); }
RunOutcome runConsoleProgram(Platform&, const std::function<void(Console&)>&) { std::abort(); }
}  // namespace monozero
