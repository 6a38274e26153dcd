#pragma once

#include <array>
#include <string>

namespace monozero {

inline constexpr int MAX_PLAYERS = 4;

// One player's balance and the bets of the current round. Numbers are single precision, as the
// game stores them; the choices are the answers as typed.
struct Player {
    float chips = 0.0F;
    float numberBet = 0.0F;
    float numberStake = 0.0F;
    std::string parityChoice;
    float parityStake = 0.0F;
    std::string thirdChoice;
    float thirdStake = 0.0F;
};

// The one record of a run, owned by runGame and handed to every stage.
struct GameState {
    float playerCount = 0.0F;  // as typed: may be negative, fractional or above MAX_PLAYERS
    std::array<Player, MAX_PLAYERS> players{};
    float winningNumber = 0.0F;
    std::string replayAnswer;

    // Players are numbered 1 to MAX_PLAYERS.
    Player& player(int number) { return players[static_cast<std::size_t>(number - 1)]; }
    const Player& player(int number) const { return players[static_cast<std::size_t>(number - 1)]; }
};

}  // namespace monozero
