/*
 * Pays or collects a round's bets, one player after another. For each bet a win flag is worked out
 * first, then one helper turns balance, stake, flag and payout into the next balance. That goes
 * back into player.chips before the next bet reads it, so the order of the three matters. Stakes
 * are left as they were, so a second call would apply them again.
 */
#include "betting/Settlement.h"

#include <string_view>

#include "betting/Pockets.h"
#include "state/ChoiceMatches.h"
#include "state/PlayerNumbers.h"

namespace monozero {
namespace {

// Only a non-zero number reaches here; whatever lies outside 1 to 24 counts as the last third.
bool thirdWins(std::string_view choice, float winningNumber) {
    switch (thirdOf(winningNumber)) {
        case 1:
            return choiceMatches(choice, 'F');
        case 2:
            return choiceMatches(choice, 'S');
        default:
            return choiceMatches(choice, 'T');
    }
}

// With 100 chips, a stake of 10 at payout 35 gives 450 on a win and 90 on a loss.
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
        !zero && (isEvenNumber(winningNumber) ? choiceMatches(player.parityChoice, 'E')
                                              : choiceMatches(player.parityChoice, 'O'));
    player.chips = settled(console, player.chips, player.parityStake, parityWon, PARITY_PAYOUT,
                           stop_at::PARITY_SETTLEMENT);

    // The zero test has to stay: thirdOf gives 0 for zero, which thirdWins would count as the last
    // third.
    const bool thirdWon = !zero && thirdWins(player.thirdChoice, winningNumber);
    player.chips = settled(console, player.chips, player.thirdStake, thirdWon, THIRD_PAYOUT,
                           stop_at::THIRD_SETTLEMENT);
}

void settleBets(Console& console, GameState& game) {
    for (const int number : PlayerNumbers(game.playerCount)) {
        settlePlayer(console, game.player(number), game.winningNumber);
    }
}

}  // namespace monozero
