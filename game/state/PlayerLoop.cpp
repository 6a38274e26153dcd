#include "game/state/PlayerLoop.h"

#include <cmath>

#include "game/state/GameState.h"

namespace monozero {

void forEachPlayer(float limit, const std::function<void(int playerNumber)>& body) {
    const float last = limit;  // a body may not change how many passes there are
    // "At most the limit" rather than "not above it": the same for every number, and a limit
    // that is not a number then gives no pass instead of running on.
    for (float index = 1.0F; index <= last; index += 1.0F) {
        // The table has MAX_PLAYERS records: a count of five or more plays as four.
        if (index > static_cast<float>(MAX_PLAYERS)) {
            break;
        }
        body(static_cast<int>(std::nearbyint(index)));
    }
}

bool choiceMatches(std::string_view answer, std::string_view letter) {
    return answer == letter;
}

}  // namespace monozero
