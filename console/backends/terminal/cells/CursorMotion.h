#pragma once

#include <optional>
#include <string>

namespace monozero {

// How a terminal moves its cursor, from its description (padding removed); a missing way is
// empty.
struct CursorMotion {
    std::string address;     // to a row and column
    std::string column;      // to a column of the same row
    std::string right;       // right by a count of columns
    std::string rightByOne;  // right by one column
};

// A move from one column of a row to a later one, as the full address and as the shortest way
// the terminal has.
struct MoveAlongRow {
    std::string address;
    std::string shortest;
    bool operator==(const MoveAlongRow&) const = default;
};

// The move from `fromColumn` to the later `toColumn` of `row` (all 1-based), or nothing when the
// terminal has no way shorter than the address (or no address).
std::optional<MoveAlongRow> shorterMoveAlongRow(const CursorMotion& motion, int row, int fromColumn,
                                                int toColumn);

}  // namespace monozero
