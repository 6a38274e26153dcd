#include "table/TableLayout.h"

#include <optional>
#include <string>
#include <string_view>

namespace monozero {
namespace {

void drawOutline(Console& console) {
    // The rounded left end runs from the top edge through (0, 75) to just short of the bottom.
    console.drawArc(WHEEL_CENTRE, 150.0F, 1.7F, 4.5F, FOREGROUND);
    console.drawLine({130, 13}, {600, 13});
    console.drawLine({120, 136}, {600, 136});
    console.drawLine({600, 13}, {600, 136});
}

void drawWheel(Console& console) {
    console.drawCircle(WHEEL_CENTRE, OUTER_RIM_RADIUS, FOREGROUND);
    console.drawCircle(WHEEL_CENTRE, INNER_RIM_RADIUS, FOREGROUND);
    console.drawCircle(WHEEL_CENTRE, HUB_RADIUS, FOREGROUND);
    for (const Wedge& wedge : SPOKE_WEDGES) {
        console.drawArc(WHEEL_CENTRE, OUTER_RIM_RADIUS, wedge.start, wedge.end, FOREGROUND);
    }
}

void drawGrid(Console& console) {
    for (int x = 300; x <= 575; x += 25) {
        console.drawLine({x, 37}, {x, 112});
    }
    // The middle band's box gives both horizontal grid lines and closes the zero pocket.
    console.drawBox({275, 62}, {600, 87}, FOREGROUND);
    console.drawBox({300, 37}, {600, 112}, FOREGROUND);
}

void drawSideBetBoxes(Console& console) {
    console.drawBox({350, 117}, {400, 130}, FOREGROUND);  // EVEN
    console.drawBox({500, 117}, {550, 130}, FOREGROUND);  // ODD
    console.drawBox({305, 20}, {395, 33}, FOREGROUND);
    console.drawBox({405, 20}, {495, 33}, FOREGROUND);
    console.drawBox({505, 20}, {595, 33}, FOREGROUND);
}

// What the drawing and its labels show, for a listener.
constexpr std::string_view TABLE_DESCRIPTION{
    "The table: the wheel, the numbers 0 to 36, EVEN and ODD, 1st THIRD, 2nd THIRD and 3rd "
    "THIRD"};

void printAt(Console& console, TextCell cell, std::string_view text) {
    console.locate(cell.row, cell.column);
    console.printText(text, LINE_END);
}

void printNumberLabels(Console& console) {
    // Zero is labelled with the letter O.
    printAt(console, NUMBER_CELLS[0], "O");
    for (int number = 1; number <= HIGHEST_NUMBER; ++number) {
        printAt(console, NUMBER_CELLS[static_cast<std::size_t>(number)], std::to_string(number));
    }
}

void printSideBetLabels(Console& console) {
    printAt(console, EVEN_LABEL_CELL, "EVEN");
    printAt(console, ODD_LABEL_CELL, " ODD");
    printAt(console, THIRD_LABEL_CELLS[0], "1st THIRD");
    printAt(console, THIRD_LABEL_CELLS[1], "2nd THIRD");
    printAt(console, THIRD_LABEL_CELLS[2], "3rd THIRD");
}

}  // namespace

void drawTableFigures(Console& console) {
    drawOutline(console);
    drawWheel(console);
    drawGrid(console);
    drawSideBetBoxes(console);
}

std::optional<int> tableNumber(float value) {
    for (int number = 0; number <= HIGHEST_NUMBER; ++number) {
        // Exact single-precision equality, as the settlement compares.
        if (value == static_cast<float>(number)) {
            return number;
        }
    }
    return std::nullopt;
}

void printTableLabels(Console& console) {
    const auto described = console.describe(TABLE_DESCRIPTION);
    printNumberLabels(console);
    printSideBetLabels(console);
}

void drawTable(Console& console) {
    console.enterGraphicsMode();
    // Labels go on last: a printed character replaces every pixel of its cell.
    drawTableFigures(console);
    printTableLabels(console);
}

}  // namespace monozero
