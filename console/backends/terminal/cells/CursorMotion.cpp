/*
 * Expands the terminal's cursor capabilities with tparm and picks the one that takes the fewest
 * bytes for a move to the right. The full address is the yardstick: another way replaces the best
 * so far only when strictly shorter, so on a tie the earlier one stays.
 */
#include "console/backends/terminal/cells/CursorMotion.h"

#include <curses.h>
#include <term.h>

#include <utility>

namespace monozero {

namespace {

// A parameterised capability filled in (0-based parameters, as the descriptions take them);
// empty when the terminal has none.
std::string filled(const std::string& format, int first, int second = 0) {
    if (format.empty()) {
        return {};
    }
    // The library's prototype predates const.
    const char* text = tparm(const_cast<char*>(format.c_str()), first, second);
    // The library may reuse the buffer behind this pointer on its next call, so the text is copied
    // at once.
    return text == nullptr ? std::string() : std::string(text);
}

}  // namespace

std::optional<MoveAlongRow> shorterMoveAlongRow(const CursorMotion& motion, int row, int fromColumn,
                                                int toColumn) {
    const int distance = toColumn - fromColumn;
    // The 1-based position becomes 0-based parameters: column 10 goes in as 9.
    std::string address = filled(motion.address, row - 1, toColumn - 1);
    if (distance <= 0 || address.empty()) {
        return std::nullopt;
    }
    std::string best = address;
    const auto consider = [&](std::string candidate) {
        if (!candidate.empty() && candidate.size() < best.size()) {
            best = std::move(candidate);
        }
    };
    consider(filled(motion.column, toColumn - 1));
    consider(filled(motion.right, distance));
    // From column 5 to 7 this is two copies of the single step.
    if (!motion.rightByOne.empty()) {
        std::string steps;
        for (int step = 0; step < distance; ++step) {
            steps += motion.rightByOne;
        }
        consider(std::move(steps));
    }
    if (best == address) {
        return std::nullopt;
    }
    return MoveAlongRow{std::move(address), std::move(best)};
}

}  // namespace monozero
