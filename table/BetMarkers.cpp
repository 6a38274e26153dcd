#include "table/BetMarkers.h"

#include <array>
#include <optional>
#include <string>

#include "state/ChoiceMatches.h"
#include "table/TableLayout.h"

namespace monozero {
namespace {

// What a marker stands for, in words: "Player 1 bets on 17".
std::string betDescription(int playerNumber, std::string_view bet) {
    return "Player " + std::to_string(playerNumber) + " bets on " + std::string(bet);
}

void markNumber(Console& console, int playerNumber, float numberBet) {
    // 7.5, -1 and 37 are accepted bets that mark nothing.
    const std::optional<int> number = tableNumber(numberBet);
    if (!number) {
        return;
    }
    const auto described = console.describe(betDescription(playerNumber, std::to_string(*number)));
    const TextCell cell = NUMBER_CELLS[static_cast<std::size_t>(*number)];
    console.locate(cell.row, cell.column);
    if (*number <= 9) {
        console.printText(MARKER_GLYPH, LINE_END);
    } else {
        // The blank takes the second digit, so no digit of the label is left beside it.
        console.printText(MARKER_GLYPH, NO_LINE_END);
        console.printText(" ", LINE_END);
    }
}

void markParity(Console& console, int playerNumber, std::string_view choice) {
    if (choiceMatches(choice, 'E')) {
        const auto described = console.describe(betDescription(playerNumber, "EVEN"));
        console.locate(EVEN_LABEL_CELL.row, EVEN_LABEL_CELL.column);
        console.printText("  ", NO_LINE_END);
        console.printText(MARKER_GLYPH, NO_LINE_END);
        console.printText(" ", LINE_END);
    }
    if (choiceMatches(choice, 'O')) {
        const auto described = console.describe(betDescription(playerNumber, "ODD"));
        // The label " ODD" starts with a blank; the marker covers only its letters.
        console.locate(ODD_LABEL_CELL.row, ODD_LABEL_CELL.column + 1);
        console.printText(" ", NO_LINE_END);
        console.printText(MARKER_GLYPH, NO_LINE_END);
        console.printText(" ", LINE_END);
    }
}

void markThird(Console& console, int playerNumber, std::string_view choice) {
    static constexpr std::array<char, 3> LETTERS{'F', 'S', 'T'};
    static constexpr std::array<std::string_view, 3> NAMES{"the 1st THIRD", "the 2nd THIRD",
                                                           "the 3rd THIRD"};
    for (std::size_t third = 0; third < LETTERS.size(); ++third) {
        if (!choiceMatches(choice, LETTERS[third])) {
            continue;
        }
        const auto described = console.describe(betDescription(playerNumber, NAMES[third]));
        // Nine cells, exactly those of the label, with the glyph in the middle.
        const TextCell cell = THIRD_LABEL_CELLS[third];
        console.locate(cell.row, cell.column);
        console.printText("    ", NO_LINE_END);
        console.printText(MARKER_GLYPH, NO_LINE_END);
        console.printText("    ", LINE_END);
    }
}

}  // namespace

void markBets(Console& console, int playerNumber, const Player& player) {
    markNumber(console, playerNumber, player.numberBet);
    markParity(console, playerNumber, player.parityChoice);
    markThird(console, playerNumber, player.thirdChoice);
}

}  // namespace monozero
