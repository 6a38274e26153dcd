/*
 * Fills the text screen with a title, the rules and the betting help, printed strictly from top to
 * bottom. Only the clear fixes a position; every later row follows from the number of lines
 * printed before it, so adding a line moves all those below. It waits for no key and leaves the
 * cursor under the text.
 */
#include "game/OpeningScreen.h"

#include <array>
#include <span>
#include <string_view>

namespace monozero {
namespace {

// Each line is shorter than the 80 columns so that none wraps and the rows stay as laid out.
constexpr std::array<std::string_view, 6> RULES_OF_PLAY{
    "    MONOZERO plays single-zero roulette. Its wheel has just one zero, unlike",
    "the wheel with a zero and a double zero, whose extra pocket improves the odds",
    "for the house. When the zero (shown on the table as the letter O) comes up, the",
    "bets on odd or even and the bets on a third (1st, 2nd or 3rd THIRD) cannot win.",
    "A number bet pays 35 to 1, odd or even pays 2 to 1 and a block of twelve pays",
    "3 to 1. To choose a side bet, type its first letter at the prompt (O for odd).",
};

constexpr std::array<std::string_view, 7> HOW_TO_BET{
    "    One to four players can play, and each of them may buy up to 1,000 chips.",
    "Answer the number prompt with a number from O (zero) to 36. A player may also",
    "bet on odd or even and/or on one third of the numbers, the zero excluded. To",
    "skip any bet other than the number bet, press Enter at its prompt; pressing",
    "Enter alone at the number prompt bets on the zero. A balance may go below",
    "zero, as far into the red as the players like; every bet is settled as soon",
    "as the wheel stops.",
};

// Takes a span so that blocks of different lengths, six and seven lines here, share one loop.
void printLines(Console& console, std::span<const std::string_view> lines) {
    for (const std::string_view line : lines) {
        console.printText(line, LINE_END);
    }
}

}  // namespace

void showOpeningScreen(Console& console) {
    // The program starts wherever the cursor was left; the line feed comes before the clear.
    console.printText("", LINE_END);
    console.clearScreen();
    // Each title starts from column 1 after the previous line end, so tabbing to 30 writes 29
    // blanks on the same row.
    console.tabTo(30);
    console.printText("MONOZERO", LINE_END);
    console.tabTo(27);
    console.printText("The MONOZERO team, 2024", LINE_END);
    console.tabTo(21);
    console.printText("Made ready for Linux by its makers", LINE_END);
    console.printText("", LINE_END);
    // The rules take rows 5 to 10 and the help rows 12 to 18, which leaves the cursor on row 19,
    // short of the scroll at row 24.
    printLines(console, RULES_OF_PLAY);
    console.printText("", LINE_END);
    printLines(console, HOW_TO_BET);
}

}  // namespace monozero
