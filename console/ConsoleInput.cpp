// Placeholder until prompted input lands.
#include <cstdlib>
#include "console/Console.h"
namespace monozero {
float Console::inputNumber(std::string_view) { std::abort(); }
std::string Console::inputText(std::string_view) { std::abort(); }
}  // namespace monozero
