#include "table/ResultBox.h"

#include <optional>
#include <string>

#include "table/TableLayout.h"

namespace monozero {
namespace {

void printResultBox(Console& console, const GameState& game) {
    // The blanks darken the hub area around the number, so it reads against the spokes.
    console.locate(9, 16);
    console.printText("       ", LINE_END);
    console.locate(10, 16);
    console.printText("  ", NO_LINE_END);
    console.printNumber(game.winningNumber, NO_LINE_END);
    console.printText("  ", LINE_END);
    console.locate(11, 16);
    console.printText("       ", LINE_END);
    // Parks the cursor at (19, 1), where the results begin.
    console.locate(18, 20);
    console.printText("", LINE_END);
}

}  // namespace

void showWinningNumber(Console& console, const GameState& game) {
    // The draw gives only numbers of the table; anything else is left to the box's own text.
    const std::optional<int> number = tableNumber(game.winningNumber);
    if (!number) {
        printResultBox(console, game);
        return;
    }
    const auto described = console.describe("The winning number is " + std::to_string(*number));
    printResultBox(console, game);
}

}  // namespace monozero
