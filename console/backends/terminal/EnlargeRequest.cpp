/*
 * Builds a request to enlarge the terminal and wraps it, word by word, to the size the terminal
 * has now.
 */
#include "console/backends/terminal/private/EnlargeRequest.h"

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace monozero {

std::vector<std::string> enlargeRequestLines(int columns, int rows) {
    std::vector<std::string> lines;
    if (columns <= 0 || rows <= 0) {
        return lines;
    }
    const std::string request = "The terminal is " + std::to_string(columns) + "x" +
                                std::to_string(rows) + "; MONOZERO needs " +
                                std::to_string(NEEDED_COLUMNS) + "x" + std::to_string(NEEDED_ROWS) +
                                ". Enlarge it, or press q to quit.";
    const auto width = static_cast<std::size_t>(columns);
    std::istringstream words(request);
    std::string word;
    std::string line;
    while (words >> word) {
        // Cutting a long word keeps each line within the width: at 5 columns "terminal" becomes
        // "termi".
        if (word.size() > width) {
            word.resize(width);
        }
        if (line.empty()) {
            // The 1 is the joining blank: at width 12, "The terminal" (3 + 1 + 8) just fits.
            line = word;
        } else if (line.size() + 1 + word.size() <= width) {
            line += ' ' + word;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    // Lines beyond the height are dropped from the end; min keeps resize from adding empty ones.
    lines.resize(std::min(lines.size(), static_cast<std::size_t>(rows)));
    return lines;
}

}  // namespace monozero
