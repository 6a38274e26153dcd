#include "table/BetMarkers.h"

#include <array>

#include "state/ChoiceMatches.h"
#include "table/TableLayout.h"

namespace monozero {
namespace {

void markNumber(Console& console, float numberBet) {
    for (int number = 0; number <= HIGHEST_NUMBER; ++number) {
        // Exact single-precision equality: 7.5, -1 and 37 are accepted bets that mark nothing.
        if (numberBet != static_cast<float>(number)) {
            continue;
        }
        const TextCell cell = NUMBER_CELLS[static_cast<std::size_t>(number)];
        console.locate(cell.row, cell.column);
        if (number <= 9) {
            console.printText(MARKER_GLYPH, LINE_END);
        } else {
            // The blank takes the second digit, so no digit of the label is left beside it.
            console.printText(MARKER_GLYPH, NO_LINE_END);
            console.printText(" ", LINE_END);
        }
        return;
    }
}

void markParity(Console& console, std::string_view choice) {
    if (choiceMatches(choice, 'E')) {
        console.locate(EVEN_LABEL_CELL.row, EVEN_LABEL_CELL.column);
        console.printText("  ", NO_LINE_END);
        console.printText(MARKER_GLYPH, NO_LINE_END);
        console.printText(" ", LINE_END);
    }
    if (choiceMatches(choice, 'O')) {
        // The label " ODD" starts with a blank; the marker covers only its letters.
        console.locate(ODD_LABEL_CELL.row, ODD_LABEL_CELL.column + 1);
        console.printText(" ", NO_LINE_END);
        console.printText(MARKER_GLYPH, NO_LINE_END);
        console.printText(" ", LINE_END);
    }
}

void markThird(Console& console, std::string_view choice) {
    static constexpr std::array<char, 3> LETTERS{'F', 'S', 'T'};
    for (std::size_t third = 0; third < LETTERS.size(); ++third) {
        if (!choiceMatches(choice, LETTERS[third])) {
            continue;
        }
        // Nine cells, exactly those of the label, with the glyph in the middle.
        const TextCell cell = THIRD_LABEL_CELLS[third];
        console.locate(cell.row, cell.column);
        console.printText("    ", NO_LINE_END);
        console.printText(MARKER_GLYPH, NO_LINE_END);
        console.printText("    ", LINE_END);
    }
}

}  // namespace

void markBets(Console& console, const Player& player) {
    markNumber(console, player.numberBet);
    markParity(console, player.parityChoice);
    markThird(console, player.thirdChoice);
}

}  // namespace monozero
