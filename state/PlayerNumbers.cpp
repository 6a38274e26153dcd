#include "state/PlayerNumbers.h"

#include <cmath>

#include "state/GameState.h"

namespace monozero {

PlayerNumbers::PlayerNumbers(float playerCount) {
    // The index 1, 2, ... stays a whole single-precision number, so the passes it would make
    // are the whole numbers from 1 that are at most the count. "At least 1" rather than "not
    // below 1": a count that is not a number then gives no pass instead of running on.
    if (playerCount >= static_cast<float>(MAX_PLAYERS)) {
        last_ = MAX_PLAYERS;  // the table has MAX_PLAYERS records: five or more play as four
    } else if (playerCount >= 1.0F) {
        last_ = static_cast<int>(std::floor(playerCount));
    }
}

}  // namespace monozero
