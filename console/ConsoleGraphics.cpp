// Placeholder until the graphics operations land.
#include <cstdlib>
#include "console/Console.h"
namespace monozero {
void Console::enterGraphicsMode() { std::abort(); }
void Console::drawLine(Point, Point, int) { std::abort(); }
void Console::drawBox(Point, Point, int) { std::abort(); }
void Console::drawCircle(Point, float, int) { std::abort(); }
void Console::drawArc(Point, float, float, float, int) { std::abort(); }
}  // namespace monozero
