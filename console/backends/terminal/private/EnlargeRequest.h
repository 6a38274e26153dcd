#pragma once

#include <string>
#include <vector>

namespace monozero {

// The smallest terminal that shows the game: 80 columns and the 24 rows the game prints on.
// The screen's row 25, the key legend, shows only where the terminal has a 25th row.
constexpr int NEEDED_COLUMNS = 80;
constexpr int NEEDED_ROWS = 24;

// The request shown on a terminal of `columns` x `rows` cells that is too small for the game:
// the size it has, the size needed and what to do, as one line where it fits; on a narrower
// terminal wrapped at blanks (a word wider than the terminal cut), and no more lines than the
// terminal has rows. Every line is plain ASCII.
std::vector<std::string> enlargeRequestLines(int columns, int rows);

}  // namespace monozero
