/*
 * Checks the message shown when the terminal is too small: its wording, its wrapping at spaces and
 * its cutting to the rows there are.
 */
#include "console/backends/terminal/private/EnlargeRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace monozero {
namespace {

TEST(EnlargeRequest, NamesTheSizeFoundAndTheSizeNeededWrappedToTheTerminal) {
    struct Case {
        int columns;
        int rows;
        std::vector<std::string> expected;
    };
    // The whole sentence has 76 characters, so it fits in 79 columns; at 71 the first 70 fit and
    // "quit." moves down. At 5 columns "terminal" loses its end, and "is" stands alone because "is
    // 5x4;" would take 7. With no columns or no rows there are no lines at all.
    const Case cases[] = {
        {79, 24, {"The terminal is 79x24; MONOZERO needs 80x24. Enlarge it, or press q to quit."}},
        {80, 23, {"The terminal is 80x23; MONOZERO needs 80x24. Enlarge it, or press q to quit."}},
        {71,
         22,
         {"The terminal is 71x22; MONOZERO needs 80x24. Enlarge it, or press q to", "quit."}},
        {30,
         20,
         {"The terminal is 30x20;", "MONOZERO needs 80x24. Enlarge", "it, or press q to quit."}},
        // Too few rows for all of it: the first lines.
        {20, 2, {"The terminal is", "20x2; MONOZERO needs"}},
        // A word wider than the terminal is cut, never carried past its edge.
        {5, 4, {"The", "termi", "is", "5x4;"}},
        {1, 1, {"T"}},
        {0, 5, {}},
        {10, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        const auto lines = enlargeRequestLines(c.columns, c.rows);
        EXPECT_EQ(lines, c.expected);
        // Checked apart from the expected text, so a case added with a line too long fails too.
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), static_cast<std::size_t>(c.columns)) << line;
        }
    }
}

}  // namespace
}  // namespace monozero
