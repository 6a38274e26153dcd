#include "betting/Settlement.h"

#include <string_view>

#include "betting/Pockets.h"
#include "game/state/PlayerLoop.h"

namespace monozero {
namespace {

bool eitherCase(std::string_view answer, std::string_view capital, std::string_view small) {
    return choiceMatches(answer, capital) || choiceMatches(answer, small);
}

// Only a non-zero number reaches here; whatever lies outside 1 to 24 counts as the last third.
bool thirdWins(std::string_view choice, float winningNumber) {
    switch (thirdOf(winningNumber)) {
        case 1:
            return eitherCase(choice, "F", "f");
        case 2:
            return eitherCase(choice, "S", "s");
        default:
            return eitherCase(choice, "T", "t");
    }
}

float settled(Console& console, float chips, float stake, bool won, int payout, StopAddress where) {
    const long double balance = static_cast<long double>(chips);
    const long double amount = static_cast<long double>(stake);
    return console.storeSingle(won ? balance + amount * payout : balance - amount, where);
}

}  // namespace

void settlePlayer(Console& console, Player& player, float winningNumber) {
    const bool zero = winningNumber == 0.0F;

    player.chips =
        settled(console, player.chips, player.numberStake, player.numberBet == winningNumber,
                NUMBER_PAYOUT, stop_at::NUMBER_SETTLEMENT);

    const bool parityWon =
        !zero && (isEvenNumber(winningNumber) ? eitherCase(player.parityChoice, "E", "e")
                                              : eitherCase(player.parityChoice, "O", "o"));
    player.chips = settled(console, player.chips, player.parityStake, parityWon, PARITY_PAYOUT,
                           stop_at::PARITY_SETTLEMENT);

    const bool thirdWon = !zero && thirdWins(player.thirdChoice, winningNumber);
    player.chips = settled(console, player.chips, player.thirdStake, thirdWon, THIRD_PAYOUT,
                           stop_at::THIRD_SETTLEMENT);
}

void settleBets(Console& console, GameState& game) {
    forEachPlayer(game.playerCount, [&](int number) {
        settlePlayer(console, game.player(number), game.winningNumber);
    });
}

}  // namespace monozero
