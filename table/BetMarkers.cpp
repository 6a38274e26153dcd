#include "table/BetMarkers.h"

#include <array>

#include "game/state/PlayerLoop.h"
#include "table/TableLayout.h"

namespace monozero {
namespace {

bool choiceIs(std::string_view answer, std::string_view capital, std::string_view small) {
    return choiceMatches(answer, capital) || choiceMatches(answer, small);
}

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
    if (choiceIs(choice, "E", "e")) {
        console.locate(EVEN_LABEL_CELL.row, EVEN_LABEL_CELL.column);
        console.printText("  ", NO_LINE_END);
        console.printText(MARKER_GLYPH, NO_LINE_END);
        console.printText(" ", LINE_END);
    }
    if (choiceIs(choice, "O", "o")) {
        // The label " ODD" starts with a blank; the marker covers only its letters.
        console.locate(ODD_LABEL_CELL.row, ODD_LABEL_CELL.column + 1);
        console.printText(" ", NO_LINE_END);
        console.printText(MARKER_GLYPH, NO_LINE_END);
        console.printText(" ", LINE_END);
    }
}

void markThird(Console& console, std::string_view choice) {
    struct ThirdLetters {
        std::string_view capital;
        std::string_view small;
    };
    static constexpr std::array<ThirdLetters, 3> letters{{{"F", "f"}, {"S", "s"}, {"T", "t"}}};
    for (std::size_t third = 0; third < letters.size(); ++third) {
        if (!choiceIs(choice, letters[third].capital, letters[third].small)) {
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
