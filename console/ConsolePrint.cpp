// Placeholder until the printing operations land.
#include <cstdlib>
#include "console/Console.h"
namespace monozero {
void Console::clearScreen() { std::abort(); }
void Console::locate(int, int) { std::abort(); }
void Console::printText(std::string_view, PrintEnd) { std::abort(); }
void Console::printNumber(float, PrintEnd) { std::abort(); }
void Console::tabTo(int) { std::abort(); }
void Console::printSpaces(int) { std::abort(); }
void Console::setWidth(int) { std::abort(); }
void Console::setColours(int, int, int) { std::abort(); }
TextWriter::TextWriter(Screen& screen, std::function<void()> bell) : screen_(screen), bell_(std::move(bell)) {}
std::string formatNumber(float) { std::abort(); }
}  // namespace monozero
