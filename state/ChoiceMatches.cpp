#include "state/ChoiceMatches.h"

namespace monozero {

bool choiceMatches(std::string_view answer, char letter) {
    // ASCII case only: the answer is raw bytes as typed, and no locale may widen the rule.
    const char capital =
        letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    const char small =
        letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    return answer.size() == 1 && (answer[0] == capital || answer[0] == small);
}

}  // namespace monozero
