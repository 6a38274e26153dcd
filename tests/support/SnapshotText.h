/*
 * Turns the text of the stream mode back into screens and reports the first departure from the
 * format as a readable fault. readSnapshots decodes the bytes to code points, splits them into
 * lines and then checks them in groups of 26, so that widths are counted in characters and not in
 * bytes. The helpers after it take one snapshot and encode a row, a part of a row or the whole
 * back to UTF-8. A caller looks at the fault first, because snapshots read before the fault stay
 * in the result.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace monozero::test {

// The snapshots of the stream mode read back from its output, strictly: the output must be
// well-formed UTF-8 made of nothing but snapshots of 25 lines of 80 printable characters, each
// closed by a line holding only a form feed.
struct SnapshotStream {
    std::vector<std::vector<std::u32string>> snapshots;  // each: 25 rows of 80 characters
    std::string fault;                                   // empty when the output is sound
};

// The number of bytes grows with the value, and each byte after the first carries six bits. U+2588
// takes three: 0x2588 >> 12 is 2, giving E2, and the two lower groups 0x16 and 0x08 give 96 and
// 88.
inline std::string utf8Of(std::u32string_view text) {
    std::string bytes;
    for (const char32_t point : text) {
        const auto value = static_cast<unsigned>(point);
        if (value < 0x80) {
            bytes.push_back(static_cast<char>(value));
        } else if (value < 0x800) {
            bytes.push_back(static_cast<char>(0xC0U | (value >> 6)));
            bytes.push_back(static_cast<char>(0x80U | (value & 0x3FU)));
        } else if (value < 0x10000) {
            bytes.push_back(static_cast<char>(0xE0U | (value >> 12)));
            bytes.push_back(static_cast<char>(0x80U | ((value >> 6) & 0x3FU)));
            bytes.push_back(static_cast<char>(0x80U | (value & 0x3FU)));
        } else {
            bytes.push_back(static_cast<char>(0xF0U | (value >> 18)));
            bytes.push_back(static_cast<char>(0x80U | ((value >> 12) & 0x3FU)));
            bytes.push_back(static_cast<char>(0x80U | ((value >> 6) & 0x3FU)));
            bytes.push_back(static_cast<char>(0x80U | (value & 0x3FU)));
        }
    }
    return bytes;
}

// Strict UTF-8 decoding; false at the first malformed, overlong or surrogate sequence.
inline bool decodeUtf8(std::string_view bytes, std::u32string& points, std::size_t& badAt) {
    // The index moves on by whole sequences, so a reported position is that of a lead byte and not
    // of the byte that broke the sequence. Points decoded before a failure stay in the output.
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t point = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2;
            point = lead & 0x1FU;
            least = 0x80;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            point = lead & 0x0FU;
            least = 0x800;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            length = 4;
            point = lead & 0x07U;
            least = 0x10000;
        } else {
            // A stray continuation byte ends up here, and so do C0 and C1, which could only start
            // overlong forms, and F5 and up, which would pass U+10FFFF.
            badAt = i;
            return false;
        }
        // Checked before the continuation bytes are read, since a sequence cut off by the end of
        // the text would be read past it.
        if (i + length > bytes.size()) {
            badAt = i;
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0U) != 0x80U) {
                badAt = i;
                return false;
            }
            point = (point << 6) | (next & 0x3FU);
        }
        // The smallest value for the length exposes overlong forms: E0 80 80 decodes to 0, below
        // the 0x800 that three bytes must reach.
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            badAt = i;
            return false;
        }
        points.push_back(point);
        i += length;
    }
    return true;
}

inline SnapshotStream readSnapshots(std::string_view output) {
    SnapshotStream stream;
    std::u32string points;
    std::size_t badAt = 0;
    if (!decodeUtf8(output, points, badAt)) {
        stream.fault = "malformed UTF-8 at byte " + std::to_string(badAt);
        return stream;
    }
    std::vector<std::u32string> lines;
    std::u32string line;
    for (const char32_t point : points) {
        if (point == U'\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(point);
        }
    }
    // Lines are stored at their line end, so anything left over here was never closed. Empty
    // output passes and gives no snapshots and no fault.
    if (!line.empty()) {
        stream.fault = "the output does not end with a line end";
        return stream;
    }
    constexpr std::size_t ROWS = 25;
    constexpr std::size_t COLUMNS = 80;
    // One snapshot takes 26 lines, its 25 rows and the form feed line, so the second starts at
    // index 26.
    for (std::size_t first = 0; first < lines.size(); first += ROWS + 1) {
        const std::string where = "snapshot " + std::to_string(stream.snapshots.size() + 1);
        // The form feed line has index first + 25 and must exist: 26 lines hold one snapshot, 25
        // lines are cut short.
        if (first + ROWS >= lines.size()) {
            stream.fault = where + " is cut short";
            return stream;
        }
        std::vector<std::u32string> rows(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                         lines.begin() + static_cast<std::ptrdiff_t>(first + ROWS));
        for (std::size_t r = 0; r < ROWS; ++r) {
            if (rows[r].size() != COLUMNS) {
                stream.fault = where + ", row " + std::to_string(r + 1) + " has " +
                               std::to_string(rows[r].size()) + " characters";
                return stream;
            }
            for (const char32_t point : rows[r]) {
                // Besides the controls below the blank, this refuses DEL and the range 0x80 to
                // 0x9F, which are well-formed UTF-8 but not printable.
                if (point < 0x20 || (point >= 0x7F && point <= 0x9F)) {
                    stream.fault = where + ", row " + std::to_string(r + 1) +
                                   " holds control character " +
                                   std::to_string(static_cast<unsigned>(point));
                    return stream;
                }
            }
        }
        if (lines[first + ROWS] != U"\f") {
            stream.fault = where + " is not closed by a form feed line";
            return stream;
        }
        stream.snapshots.push_back(std::move(rows));
    }
    return stream;
}

// A row of a snapshot (1-based), as UTF-8 for comparisons and messages.
inline std::string snapshotRow(const std::vector<std::u32string>& snapshot, int row) {
    // Row 0 wraps to a huge index, so at() throws for it just as for a row past the end.
    return utf8Of(snapshot.at(static_cast<std::size_t>(row - 1)));
}

// `length` characters of a snapshot row from `column` (1-based) on, as UTF-8.
inline std::string snapshotCells(const std::vector<std::u32string>& snapshot, int row, int column,
                                 int length) {
    // A length that runs past the row is cut at its end, while a start beyond the end throws.
    return utf8Of(
        snapshot.at(static_cast<std::size_t>(row - 1))
            .substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length)));
}

// The whole snapshot as one UTF-8 text, rows joined by line ends.
inline std::string snapshotAll(const std::vector<std::u32string>& snapshot) {
    std::string text;
    for (const auto& row : snapshot) {
        // The last row gets a line end too, so 25 rows give 25 line ends.
        text += utf8Of(row) + "\n";
    }
    return text;
}

}  // namespace monozero::test
