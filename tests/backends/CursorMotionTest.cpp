/*
 * Checks the saving of bytes when the cursor moves forward along a row: a full cursor address at
 * the end of the gathered output is swapped for a shorter sequence. The first test covers the
 * choice of the shorter sequence from the terminal's capabilities, the second the swap itself, by
 * reading back through a pipe what was really sent.
 */
#include "console/backends/terminal/cells/CursorMotion.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "console/backends/terminal/private/TerminalOutput.h"

namespace monozero {
namespace {

// In these terminfo strings %i adds one to the coordinates, so they take zero-based values, while
// the rows and columns in the cases are as the terminal counts them, from one. The moves to the
// right take a distance and have no %i.
const std::string ADDRESS = "\x1b[%i%p1%d;%p2%dH";
const std::string COLUMN = "\x1b[%i%p1%dG";
const std::string RIGHT = "\x1b[%p1%dC";
const std::string RIGHT_BY_ONE = "\x1b[C";

TEST(CursorMotion, TheShortestWayAlongARowWhereTheAddressIsLonger) {
    struct Case {
        const char* what;
        CursorMotion motion;
        int row;
        int from;
        int to;
        std::optional<MoveAlongRow> expected;
    };
    // An empty capability is one the terminal lacks. Going from 12 to 14 by single steps takes 2 x
    // 3 = 6 bytes against the 7 of the address, so it pays; going to 29 would take 51 and does
    // not.
    const Case cases[] = {
        {"to the column",
         {ADDRESS, COLUMN, RIGHT, RIGHT_BY_ONE},
         6,
         12,
         29,
         MoveAlongRow{"\x1b[6;29H", "\x1b[29G"}},
        {"right by a count",
         {ADDRESS, "", RIGHT, RIGHT_BY_ONE},
         12,
         8,
         31,
         MoveAlongRow{"\x1b[12;31H", "\x1b[23C"}},
        {"one column at a time, while it is short",
         {ADDRESS, "", "", RIGHT_BY_ONE},
         6,
         12,
         14,
         MoveAlongRow{"\x1b[6;14H", "\x1b[C\x1b[C"}},
        {"one column at a time is long", {ADDRESS, "", "", RIGHT_BY_ONE}, 6, 12, 29, std::nullopt},
        {"the address alone", {ADDRESS, "", "", ""}, 6, 12, 29, std::nullopt},
        {"no address to replace", {"", COLUMN, RIGHT, RIGHT_BY_ONE}, 6, 12, 29, std::nullopt},
        {"not forward", {ADDRESS, COLUMN, RIGHT, RIGHT_BY_ONE}, 6, 29, 29, std::nullopt},
        {"backward", {ADDRESS, COLUMN, RIGHT, RIGHT_BY_ONE}, 6, 29, 12, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shorterMoveAlongRow(c.motion, c.row, c.from, c.to), c.expected) << c.what;
    }
}

// Returns the bytes that reached the descriptor. Nothing reads until all is written, so what `use`
// sends has to fit in the pipe's buffer or the write would block.
std::string sentThrough(const std::function<void(TerminalOutput&)>& use) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    {
        TerminalOutput output(ends[1], nullptr);
        use(output);
        output.send();
    }
    // With the write end still open the loop below would wait for more instead of meeting the end
    // of the data.
    close(ends[1]);
    std::string sent;
    char buffer[256];
    for (ssize_t count = 0; (count = read(ends[0], buffer, sizeof buffer)) > 0;) {
        sent.append(buffer, static_cast<std::size_t>(count));
    }
    close(ends[0]);
    return sent;
}

TEST(CursorMotion, OnlyTheEndOfWhatIsKeptIsReplaced) {
    EXPECT_EQ(sentThrough([](TerminalOutput& output) {
                  // As the library writes it: into its stream, gathered for the frame.
                  output.startGathering();
                  std::fputs("ab\x1b[6;29H", output.libraryStream());
                  output.replaceEnd("\x1b[6;29H", "\x1b[29G");
              }),
              "ab\x1b[29G");
    // The end is something else (the library chose another way): kept as it is.
    EXPECT_EQ(sentThrough([](TerminalOutput& output) {
                  output.append("\x1b[6;29Hab");
                  output.replaceEnd("\x1b[6;29H", "\x1b[29G");
              }),
              "\x1b[6;29Hab");
}

}  // namespace
}  // namespace monozero
