#pragma once

#include <functional>
#include <string_view>

namespace monozero {

// The one player loop: a single-precision index from 1 in steps of 1, tested against a copy of
// `limit` before every pass, the first included. 2.5 gives players 1 and 2; below 1 gives none.
// The table holds MAX_PLAYERS players, so the loop never goes past the last of them.
void forEachPlayer(float limit, const std::function<void(int playerNumber)>& body);

// True only when `answer` is exactly the one-letter `letter`: same length, same byte.
bool choiceMatches(std::string_view answer, std::string_view letter);

}  // namespace monozero
