// The real program in a real terminal (a tmux pane): a round played with the keys a terminal
// sends, the screens it leaves, a break, a stop from outside, and what reaches the terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "../support/ClosingNoticeLayout.h"
#include "../support/SnapshotText.h"
#include "../support/TestName.h"
#include "TerminalOutputCheck.h"
#include "TmuxSession.h"

namespace monozero::test {
namespace {

using namespace std::chrono_literals;

constexpr int COLUMNS = 80;
constexpr int ROWS = 25;
constexpr std::string_view MARKER = "\u263C";  // code page 437's code 15, the small sun

constexpr std::string_view COUNT_PROMPT = "NUMBER OF PLAYERS (max. 4)? ";
constexpr std::string_view CHIPS_PROMPT = "HOW MANY CHIPS (max. 1000)? ";
constexpr std::string_view NUMBER_PROMPT = "NUMBER ? ";
constexpr std::string_view AMOUNT_PROMPT = "AMOUNT ? ";
constexpr std::string_view PARITY_PROMPT = "(O)dd OR (E)ven ? ";
constexpr std::string_view THIRD_PROMPT = "(F)irst, (S)econd, or (T)hird ? ";
constexpr std::string_view REPLAY_PROMPT = "DO YOU WANT TO PLAY AGAIN (Y/N) ? ";
constexpr std::string_view FINAL_PROMPT = "Hit any key to return to system";

// The pane as a grid of 25 rows of 80 characters, blanks where tmux shows nothing.
class Grid {
  public:
    explicit Grid(const std::vector<std::string>& rows) {
        for (int row = 0; row < ROWS; ++row) {
            std::u32string cells;
            if (static_cast<std::size_t>(row) < rows.size()) {
                std::size_t badAt = 0;
                if (!decodeUtf8(rows[static_cast<std::size_t>(row)], cells, badAt)) {
                    cells.assign(1, U'\uFFFD');
                }
            }
            cells.resize(COLUMNS, U' ');
            rows_[static_cast<std::size_t>(row)] = cells;
        }
    }

    // `count` cells from (row, column), 1-based, as UTF-8.
    std::string cells(int row, int column, std::size_t count) const {
        const std::u32string& line = rows_.at(static_cast<std::size_t>(row - 1));
        return utf8Of(
            std::u32string_view(line).substr(static_cast<std::size_t>(column - 1), count));
    }
    bool shows(int row, int column, std::string_view text) const {
        std::u32string wanted;
        std::size_t badAt = 0;
        decodeUtf8(text, wanted, badAt);
        return cells(row, column, wanted.size()) == text;
    }
    const std::u32string& row(int row) const { return rows_.at(static_cast<std::size_t>(row - 1)); }

  private:
    std::array<std::u32string, ROWS> rows_;
};

Grid gridOf(const TmuxSession& session) {
    return Grid(session.rows());
}

// Waits until the pane shows `text` at (row, column).
bool waitForCells(const TmuxSession& session, int row, int column, std::string_view text,
                  std::chrono::milliseconds limit = 10s) {
    return session.waitUntil(
        [&](const std::string&) { return gridOf(session).shows(row, column, text); }, limit);
}

// The terminal's cursor, 1-based, as the pane has it.
std::pair<int, int> cursorOf(const TmuxSession& session) {
    const std::string at = session.paneFormat("#{cursor_y},#{cursor_x}");
    const std::size_t comma = at.find(',');
    return {std::atoi(at.substr(0, comma).c_str()) + 1,
            std::atoi(at.substr(comma + 1).c_str()) + 1};
}

// Waits until the terminal's cursor stands at (row, column).
bool waitForCursor(const TmuxSession& session, int row, int column) {
    return session.waitUntil(
        [&](const std::string&) { return cursorOf(session) == std::make_pair(row, column); });
}

// The game in a pane, run by a shell that prints "EXIT <status>" when it ends.
class Game {
  public:
    explicit Game(const std::string& term) : program_(MONOZERO_PROGRAM, {COLUMNS, ROWS, term}) {}
    explicit Game(const TmuxSession::Options& options) : program_(MONOZERO_PROGRAM, options) {}

    TmuxSession& pane() { return program_.session(); }
    WatchedProgram& program() { return program_; }

    // Each answer typed and entered once the prompt before it shows; then waits for `prompt`
    // at (row, column).
    void answerThenAwait(std::string_view answer, int row, int column, std::string_view prompt) {
        pane().sendText(answer);
        pane().sendKeys({"Enter"});
        ASSERT_TRUE(waitForCells(pane(), row, column, prompt)) << pane().screenText();
    }

    // From the start to the first bet prompt of one player holding 100 chips.
    void reachTheFirstBet() {
        ASSERT_TRUE(waitForCells(pane(), 20, 10, COUNT_PROMPT)) << pane().screenText();
        answerThenAwait("1", 23, 10, CHIPS_PROMPT);
        answerThenAwait("100", 22, 1, NUMBER_PROMPT);
    }

    // The terminal as the program found it: the ordinary screen, the cursor shown, the keypad
    // back in its normal mode and the line discipline's modes unchanged.
    void expectTheTerminalRestored() {
        EXPECT_EQ(pane().paneFormat("#{alternate_on},#{cursor_flag},#{keypad_cursor_flag}"),
                  "0,1,0");
        EXPECT_EQ(program_.modesAfter(), program_.modesBefore());
        EXPECT_FALSE(program_.modesBefore().empty());
    }

    // Everything the program sent, once the shell's exit line has reached the recording too.
    std::string wholeOutput() {
        EXPECT_TRUE(pane().waitUntil([&](const std::string&) {
            return pane().recordedOutput().find("EXIT ") != std::string::npos;
        }));
        return pane().recordedOutput();
    }

  private:
    WatchedProgram program_;
};

// The closing notice above the shell's prompt.
void expectClosingNotice(const Grid& grid) {
    expectClosingNoticeLayout(23, [&](int row) { return grid.row(row); });
}

bool isBraille(char32_t c) {
    return c >= 0x2800 && c <= 0x28FF;
}

// The numbers written on the table's grid (rows 5 to 14, right of the wheel), each with its
// cell; the wheel's hub and the result box lie left of column 30.
std::vector<std::pair<int, std::pair<int, int>>> tableNumbers(const Grid& grid) {
    std::vector<std::pair<int, std::pair<int, int>>> numbers;
    for (int row = 5; row <= 14; ++row) {
        const std::u32string& cells = grid.row(row);
        for (std::size_t column = 30; column < cells.size();) {
            if (cells[column] < U'0' || cells[column] > U'9') {
                ++column;
                continue;
            }
            int value = 0;
            const std::size_t start = column;
            while (column < cells.size() && cells[column] >= U'0' && cells[column] <= U'9') {
                value = value * 10 + static_cast<int>(cells[column] - U'0');
                ++column;
            }
            numbers.push_back({value, {row, static_cast<int>(start) + 1}});
        }
    }
    return numbers;
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A number as the game prints it: the sign position, the digits, one blank.
std::string printed(int value) {
    return (value < 0 ? "-" : " ") + std::to_string(std::abs(value)) + " ";
}

class TerminalGame : public ::testing::TestWithParam<std::string> {};

TEST_P(TerminalGame, ARoundTypedWithEditingKeysShowsTheTableTheAnswersAndTheResults) {
    Game game(GetParam());
    TmuxSession& pane = game.pane();
    ASSERT_TRUE(waitForCells(pane, 20, 10, COUNT_PROMPT)) << pane.screenText();
    {
        const Grid opening = gridOf(pane);
        EXPECT_TRUE(opening.shows(1, 30, "MONOZERO"));
        EXPECT_TRUE(opening.shows(21, 10, "0 to end game and exit"));
    }
    // "21", Home, Del: the 2 goes, and its cell is blanked.
    pane.sendText("21");
    pane.sendKeys({"Home", "DC"});
    ASSERT_TRUE(waitForCells(pane, 20, 38, "1 ")) << pane.screenText();
    EXPECT_TRUE(waitForCursor(pane, 20, 38)) << pane.paneFormat("#{cursor_y},#{cursor_x}");
    game.answerThenAwait("", 23, 10, CHIPS_PROMPT);
    EXPECT_TRUE(gridOf(pane).shows(22, 10, "PLAYER  1 "));

    // "1O0", Left, Backspace takes the letter O; End, 0.
    pane.sendText("1O0");
    pane.sendKeys({"Left", "BSpace", "End"});
    pane.sendText("0");
    ASSERT_TRUE(waitForCells(pane, 23, 38, "100 ")) << pane.screenText();
    game.answerThenAwait("", 22, 1, NUMBER_PROMPT);

    const Grid table = gridOf(pane);
    // The table's outline runs from row 2 to row 18.
    for (int row = 2; row <= 18; ++row) {
        EXPECT_TRUE(std::any_of(table.row(row).begin(), table.row(row).end(), isBraille))
            << "row " << row << " holds no drawing\n"
            << pane.screenText();
    }
    EXPECT_EQ(pane.screenText().find("MONOZERO"), std::string::npos);
    std::set<int> labels;
    std::pair<int, int> seventeen{0, 0};
    for (const auto& [value, cell] : tableNumbers(table)) {
        EXPECT_TRUE(labels.insert(value).second) << value << " is on the table twice";
        if (value == 17) {
            seventeen = cell;
        }
    }
    ASSERT_NE(seventeen.first, 0) << pane.screenText();
    EXPECT_EQ(labels.size(), 36U);
    EXPECT_EQ(*labels.begin(), 1);
    EXPECT_EQ(*labels.rbegin(), 36);
    EXPECT_TRUE(table.shows(16, 46, "EVEN"));
    EXPECT_TRUE(table.shows(4, 65, "3rd THIRD"));
    EXPECT_TRUE(table.shows(20, 10, "PLACE YOUR BETS, PLEASE"));
    EXPECT_TRUE(table.shows(21, 1, "PLAYER  1 "));

    // "7", Home, Ins, "1": inserted before the 7.
    pane.sendText("7");
    pane.sendKeys({"Home"});
    ASSERT_TRUE(waitForCursor(pane, 22, 10)) << pane.paneFormat("#{cursor_y},#{cursor_x}");
    pane.sendKeys({"IC"});
    pane.sendText("1");
    ASSERT_TRUE(waitForCells(pane, 22, 10, "17 ")) << pane.screenText();
    game.answerThenAwait("", 23, 1, AMOUNT_PROMPT);

    // "950", Home, Del.
    pane.sendText("950");
    pane.sendKeys({"Home", "DC"});
    ASSERT_TRUE(waitForCells(pane, 23, 10, "50 ")) << pane.screenText();
    game.answerThenAwait("", 22, 20, PARITY_PROMPT);

    pane.sendText("Ez");
    pane.sendKeys({"BSpace"});
    ASSERT_TRUE(waitForCells(pane, 22, 38, "E ")) << pane.screenText();
    game.answerThenAwait("", 23, 20, AMOUNT_PROMPT);
    game.answerThenAwait("10", 22, 43, THIRD_PROMPT);

    // "Tt", Left, Del.
    pane.sendText("Tt");
    pane.sendKeys({"Left", "DC"});
    ASSERT_TRUE(waitForCells(pane, 22, 75, "T ")) << pane.screenText();
    game.answerThenAwait("", 23, 43, AMOUNT_PROMPT);

    // Right at the end of the line types a blank, and a number may hold blanks: 20.
    pane.sendText("2");
    pane.sendKeys({"Right"});
    pane.sendText("0");
    ASSERT_TRUE(waitForCells(pane, 23, 52, "2 0")) << pane.screenText();
    game.answerThenAwait("", 23, 35, REPLAY_PROMPT);

    const Grid results = gridOf(pane);
    // The markers took the labels of the three bets.
    EXPECT_EQ(results.cells(seventeen.first, seventeen.second, 2), std::string(MARKER) + " ");
    EXPECT_EQ(results.cells(16, 46, 4), "  " + std::string(MARKER) + " ");
    EXPECT_EQ(results.cells(4, 65, 9), "    " + std::string(MARKER) + "    ");

    ASSERT_TRUE(results.shows(21, 35, "#")) << pane.screenText();
    const std::string drawn = results.cells(21, 36, 4);
    const int winning = std::atoi(drawn.c_str());
    ASSERT_GE(winning, 0);
    ASSERT_LE(winning, 36);
    EXPECT_EQ(drawn.substr(0, printed(winning).size()), printed(winning));
    // The result box over the hub.
    EXPECT_EQ(results.cells(9, 16, 7), "       ");
    EXPECT_EQ(results.cells(10, 16, 4 + printed(winning).size()), "  " + printed(winning) + "  ");
    EXPECT_EQ(results.cells(11, 16, 7), "       ");

    const std::string parity = winning == 0 ? "NONE" : winning % 2 == 0 ? "EVEN" : "ODD ";
    const std::string third = winning == 0    ? "NONE     "
                              : winning <= 12 ? "1st THIRD"
                              : winning <= 24 ? "2nd THIRD"
                                              : "3rd THIRD";
    EXPECT_EQ(results.cells(21, 47, 4), parity);
    EXPECT_EQ(results.cells(21, 58, 9), third);

    // 50 on 17, 10 on even, 20 on the third third, from 100 chips.
    int chips = 100;
    chips += winning == 17 ? 50 * 35 : -50;
    chips += winning != 0 && winning % 2 == 0 ? 10 * 2 : -10;
    chips += winning >= 25 ? 20 * 3 : -20;
    EXPECT_EQ(results.cells(19, 1, 20), "PLAYER    CHIPS LEFT");
    EXPECT_EQ(results.cells(19, 41, 20), "THE WINNING BETS ARE");
    EXPECT_EQ(results.cells(20, 1, 14), "# 1           ");
    EXPECT_EQ(results.cells(20, 15, printed(chips).size()), printed(chips));

    game.answerThenAwait("N", 24, 1, "EXIT 0");
    ASSERT_TRUE(game.program().waitForEnd()) << pane.screenText();
    const Grid end = gridOf(pane);
    expectClosingNotice(end);
    EXPECT_TRUE(end.shows(24, 1, "EXIT 0 ")) << pane.screenText();
    // tmux names itself, not xterm: no hint on the font.
    EXPECT_EQ(pane.screenText().find("vt340"), std::string::npos) << pane.screenText();
    game.expectTheTerminalRestored();
    if (GetParam() == "xterm-256color") {
        // Only with xterm's description is every shift-in or shift-out byte a raw one.
        EXPECT_EQ(firstRawControl(game.wholeOutput()), std::nullopt);
    }
}

// The longest run of blanks in `output`.
std::size_t longestBlankRun(std::string_view output) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const char c : output) {
        run = c == ' ' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST_P(TerminalGame, AnEchoIsTheCharacterAloneAndBlankRowsAreErasedNotWritten) {
    Game game(GetParam());
    TmuxSession& pane = game.pane();
    ASSERT_TRUE(waitForCells(pane, 20, 10, COUNT_PROMPT)) << pane.screenText();
    std::this_thread::sleep_for(100ms);  // the opening screen has been sent whole
    const std::size_t sentBefore = pane.recordedOutput().size();

    pane.sendText("1");
    ASSERT_TRUE(waitForCells(pane, 20, 38, "1")) << pane.screenText();
    EXPECT_TRUE(pane.waitUntil(
        [&](const std::string&) { return pane.recordedOutput().size() > sentBefore; }));
    std::this_thread::sleep_for(100ms);
    // The terminal's own colours are the default ones: no colour sequence around the digit, and
    // the cursor already stands after it.
    EXPECT_EQ(pane.recordedOutput().substr(sentBefore), "1");

    // The screens are cleared by erasing, also where the terminal cannot erase in a background
    // colour (screen): never by writing whole rows of blanks.
    pane.sendKeys({"Enter"});
    ASSERT_TRUE(waitForCells(pane, 23, 10, CHIPS_PROMPT)) << pane.screenText();
    game.answerThenAwait("100", 22, 1, NUMBER_PROMPT);
    EXPECT_LT(longestBlankRun(pane.recordedOutput()), std::size_t{COLUMNS});
}

#ifdef STRACE_PROGRAM
// The text of each write() to the terminal, from a trace of strace (strings written out whole
// as C literals, descriptors with their files).
std::vector<std::string> terminalWrites(const std::filesystem::path& trace) {
    std::ifstream in(trace);
    std::vector<std::string> writes;
    for (std::string line; std::getline(in, line);) {
        // strace names each descriptor's file: the terminal is the pane's pseudo-terminal,
        // whichever descriptor of it the program writes to.
        static constexpr std::string_view CALL = "write(";
        const std::size_t start = line.find(", \"");
        if (line.starts_with(CALL) && start != std::string::npos &&
            line.substr(0, start).find("</dev/pts/") != std::string::npos) {
            const std::size_t end = line.rfind("\", ");
            writes.push_back(line.substr(start + 3, end - start - 3));
        }
    }
    return writes;
}

TEST_P(TerminalGame, EachFrameLeavesInOneWrite) {
    TmuxSession pane(std::string(STRACE_PROGRAM) +
                         " -qq -y -s 100000 -e trace=write -e signal=none -o writes.txt " +
                         shellQuoted(MONOZERO_PROGRAM) + "; echo TRACED; exec sleep 600",
                     {COLUMNS, ROWS, GetParam()});
    ASSERT_TRUE(waitForCells(pane, 20, 10, COUNT_PROMPT)) << pane.screenText();
    pane.sendText("1");
    ASSERT_TRUE(waitForCells(pane, 20, 38, "1")) << pane.screenText();
    pane.sendKeys({"Enter"});
    ASSERT_TRUE(waitForCells(pane, 23, 10, CHIPS_PROMPT)) << pane.screenText();
    pane.sendText("100");
    ASSERT_TRUE(waitForCells(pane, 23, 38, "100")) << pane.screenText();
    pane.sendKeys({"Enter"});
    ASSERT_TRUE(waitForCells(pane, 22, 1, NUMBER_PROMPT)) << pane.screenText();
    pane.sendKeys({"C-c"});
    ASSERT_TRUE(pane.waitForText(FINAL_PROMPT)) << pane.screenText();
    ASSERT_TRUE(pane.waitUntil([&](const std::string& screen) {
        pane.sendText("x");
        return screen.find("TRACED") != std::string::npos;
    })) << pane.screenText();

    const std::vector<std::string> writes = terminalWrites(pane.folder() / "writes.txt");
    // The one write that holds `text`.
    const auto writeHolding = [&](std::string_view text) {
        std::string found;
        int count = 0;
        for (const std::string& written : writes) {
            if (written.find(text) != std::string::npos) {
                found = written;
                ++count;
            }
        }
        EXPECT_EQ(count, 1) << text;
        return found;
    };
    // The opening screen, the echo of a key, the whole table: each is one write.
    const std::string opening = writeHolding("NUMBER OF PLAYERS");
    EXPECT_NE(opening.find("MONOZERO"), std::string::npos);
    EXPECT_NE(opening.find("0 to end game and exit"), std::string::npos);
    EXPECT_NE(std::find(writes.begin(), writes.end(), "1"), writes.end()) << "the echo of 1";
    const std::string table = writeHolding("PLACE YOUR BETS");
    EXPECT_NE(table.find("NUMBER ?"), std::string::npos);
    EXPECT_NE(table.find("1st THIRD"), std::string::npos);
    EXPECT_NE(table.find("EVEN"), std::string::npos);
}
#endif

INSTANTIATE_TEST_SUITE_P(TerminalTypes, TerminalGame, ::testing::Values("screen", "xterm-256color"),
                         [](const auto& info) { return testName(info.param); });

// Keeps pressing a key until the program has ended: keys pressed during the short pause
// before the final key wait are thrown away by design.
bool pressKeysUntilTheEnd(Game& game) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        game.pane().sendText("q");
        if (game.pane().waitForText("EXIT ", 300ms)) {
            return game.program().waitForEnd();
        }
    }
    return false;
}

struct BreakCase {
    const char* name;
    std::vector<std::string> answersBefore;  // one player's setup, up to the broken prompt
    int row;                                 // where the broken prompt stands
    int column;
    std::string_view prompt;
    // What the program leaves: the rows right above the shell's exit line, and that line's row.
    std::vector<std::string> rowsLeft;
    int exitRow;
};

void PrintTo(const BreakCase& broken, std::ostream* out) {
    *out << broken.name;
}

class TerminalGameBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(TerminalGameBreak, CtrlCShowsTheBreakAndTheFinalPromptThenRestoresTheTerminal) {
    const BreakCase& broken = GetParam();
    Game game("xterm-256color");
    TmuxSession& pane = game.pane();
    ASSERT_TRUE(waitForCells(pane, 20, 10, COUNT_PROMPT)) << pane.screenText();
    for (const auto& answer : broken.answersBefore) {
        pane.sendText(answer);
        pane.sendKeys({"Enter"});
    }
    ASSERT_TRUE(waitForCells(pane, broken.row, broken.column, broken.prompt)) << pane.screenText();
    // The editing cursor stands inside the answer; the break is written after all of it.
    pane.sendText("12");
    pane.sendKeys({"Left", "C-c"});
    const int answerAt = broken.column + static_cast<int>(broken.prompt.size());
    ASSERT_TRUE(waitForCells(pane, broken.row, answerAt, "12*Break* ")) << pane.screenText();
    ASSERT_TRUE(waitForCells(pane, broken.row + 1, 1, FINAL_PROMPT)) << pane.screenText();

    // Past the pause before the key wait, the program still waits for its key.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(pane.screenText().find("EXIT"), std::string::npos);
    ASSERT_TRUE(pressKeysUntilTheEnd(game)) << pane.screenText();
    const Grid end = gridOf(pane);
    EXPECT_EQ(trimmed(utf8Of(end.row(broken.exitRow))), "EXIT 0") << pane.screenText();
    const int firstLeft = broken.exitRow - static_cast<int>(broken.rowsLeft.size());
    for (int row = firstLeft; row < broken.exitRow; ++row) {
        EXPECT_EQ(trimmed(utf8Of(end.row(row))), broken.rowsLeft[row - firstLeft])
            << "row " << row << "\n"
            << pane.screenText();
    }
    for (int row = broken.exitRow + 1; row <= ROWS; ++row) {
        EXPECT_EQ(trimmed(utf8Of(end.row(row))), "") << "row " << row;
    }
    game.expectTheTerminalRestored();
    EXPECT_EQ(firstRawControl(game.wholeOutput()), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, TerminalGameBreak,
    ::testing::Values(
        // On the text screen the program leaves all 24 rows it showed and the shell goes on
        // below them (its own line end then scrolls the title away).
        BreakCase{"AtTheChipsPrompt",
                  {"1"},
                  23,
                  10,
                  CHIPS_PROMPT,
                  {"         " + std::string(COUNT_PROMPT) + "1", "         0 to end game and exit",
                   "         PLAYER  1", "         " + std::string(CHIPS_PROMPT) + "12*Break*",
                   std::string(FINAL_PROMPT)},
                  24},
        // From the table the return to the text screen clears it.
        BreakCase{"AtTheNumberPrompt", {"1", "100"}, 22, 1, NUMBER_PROMPT, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct StopCase {
    const char* name;
    bool duringTheSpin;
};

void PrintTo(const StopCase& stop, std::ostream* out) {
    *out << stop.name;
}

class TerminalGameStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(TerminalGameStop, SigtermMidGameRestoresTheTerminal) {
    Game game("screen");
    TmuxSession& pane = game.pane();
    game.reachTheFirstBet();
    const pid_t pid = game.program().pid();
    ASSERT_GT(pid, 0);
    if (GetParam().duringTheSpin) {
        for (const std::string_view answer : {"5", "10", "", "", "", ""}) {
            pane.sendText(answer);
            pane.sendKeys({"Enter"});
        }
        // The prompt rows are blank once the bets are marked; the results are not there yet.
        ASSERT_TRUE(pane.waitUntil([&](const std::string&) {
            const Grid grid = gridOf(pane);
            for (int row = 20; row <= 23; ++row) {
                if (grid.row(row).find_first_not_of(U' ') != std::u32string::npos) {
                    return false;
                }
            }
            return true;
        })) << pane.screenText();
        ASSERT_EQ(pane.screenText().find("CHIPS LEFT"), std::string::npos)
            << "the spin was over before the signal";
    } else {
        pane.sendText("5");
        ASSERT_TRUE(waitForCells(pane, 22, 10, "5")) << pane.screenText();
    }
    EXPECT_EQ(pane.paneFormat("#{alternate_on}"), "1");
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(game.program().waitForEnd()) << pane.screenText();
    // The spin did not run on to its end.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 1s);
    EXPECT_EQ(pane.rows().at(0), "EXIT 0");
    game.expectTheTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(Moments, TerminalGameStop,
                         ::testing::Values(StopCase{"AtABetPrompt", false},
                                           StopCase{"DuringTheSpin", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalGame, TypedControlAndHighBytesShowAsGlyphsAndNeverReachTheTerminalRaw) {
    Game game("xterm-256color");
    TmuxSession& pane = game.pane();
    ASSERT_TRUE(waitForCells(pane, 20, 10, COUNT_PROMPT)) << pane.screenText();
    // The control codes the editor types (Ctrl+A, D, O, P, Q, S, V, W, X, Y, Z), text beyond
    // ASCII, C1 controls as UTF-8, and bytes that are no UTF-8 at all.
    const std::string controls = "\x01\x04\x0f\x10\x11\x13\x16\x17\x18\x19\x1a";
    const std::string glyphs = "\u263A\u2666\u263C\u25BA\u25C4\u203C\u25AC\u21A8\u2191\u2193\u2192";
    const std::string beyond = "\u00e9\u2591\u00c7";
    const std::string c1 = "\xc2\x9b\xc2\x85";
    const std::string malformed = "\xe9\xff\x80\x9b";
    pane.sendBytes(controls);
    pane.sendText(beyond);
    pane.sendBytes(c1 + malformed);
    ASSERT_TRUE(waitForCells(pane, 20, 38, glyphs + beyond)) << pane.screenText();
    pane.sendKeys({"Enter"});
    ASSERT_TRUE(waitForCells(pane, 23, 1, COUNT_PROMPT)) << pane.screenText();
    EXPECT_TRUE(gridOf(pane).shows(22, 1, "Redo from start"));

    game.answerThenAwait("1", 23, 10, CHIPS_PROMPT);
    game.answerThenAwait("100", 22, 1, NUMBER_PROMPT);
    game.answerThenAwait("", 23, 1, AMOUNT_PROMPT);
    game.answerThenAwait("", 22, 20, PARITY_PROMPT);
    // The same at a text prompt over the table, where the answer is taken as it stands.
    pane.sendBytes(controls);
    pane.sendText(beyond);
    pane.sendBytes(c1 + malformed);
    ASSERT_TRUE(waitForCells(pane, 22, 38, glyphs + beyond)) << pane.screenText();
    game.answerThenAwait("", 23, 20, AMOUNT_PROMPT);
    pane.sendKeys({"C-c"});
    ASSERT_TRUE(waitForCells(pane, 24, 1, FINAL_PROMPT)) << pane.screenText();
    ASSERT_TRUE(pressKeysUntilTheEnd(game)) << pane.screenText();
    game.expectTheTerminalRestored();
    EXPECT_EQ(firstRawControl(game.wholeOutput()), std::nullopt);
}

}  // namespace
}  // namespace monozero::test

namespace monozero::test {
namespace {

// At the request to enlarge the terminal, the keys that leave a program leave this one at
// once, and the keys typed there never reach the game.
class TerminalTooSmall : public ::testing::TestWithParam<std::string> {};

TEST_P(TerminalTooSmall, TheKeyEndsTheProgramAtOnceAndEarlierKeysAreThrownAway) {
    WatchedProgram program(MONOZERO_PROGRAM, {COLUMNS, ROWS - 2, "xterm-256color"});
    TmuxSession& pane = program.session();
    ASSERT_TRUE(pane.waitForText("MONOZERO needs 80x24")) << pane.screenText();
    pane.sendText("1");
    pane.sendKeys({"Enter"});
    std::this_thread::sleep_for(200ms);
    pane.resize(COLUMNS, ROWS);
    ASSERT_TRUE(waitForCells(pane, 20, 10, COUNT_PROMPT)) << pane.screenText();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(trimmed(gridOf(pane).cells(20, 10, 40)), trimmed(std::string(COUNT_PROMPT)))
        << "keys typed while the terminal was too small reached the game\n"
        << pane.screenText();
    EXPECT_EQ(pane.screenText().find("CHIPS"), std::string::npos) << pane.screenText();

    pane.resize(COLUMNS, ROWS - 2);
    ASSERT_TRUE(pane.waitForText("MONOZERO needs 80x24")) << pane.screenText();
    pane.sendKeys({GetParam()});
    ASSERT_TRUE(program.waitForEnd("EXIT 0")) << pane.screenText();
    EXPECT_EQ(pane.paneFormat("#{alternate_on},#{cursor_flag},#{keypad_cursor_flag}"), "0,1,0");
    EXPECT_EQ(program.modesAfter(), program.modesBefore());
    EXPECT_EQ(pane.screenText().find("Break"), std::string::npos) << pane.screenText();
}

INSTANTIATE_TEST_SUITE_P(Keys, TerminalTooSmall, ::testing::Values("C-c", "q", "Escape"),
                         [](const auto& info) { return testName(info.param); });

struct TooSmallCase {
    int columns;
    int rows;
    const char* request;
};

void PrintTo(const TooSmallCase& size, std::ostream* out) {
    *out << size.columns << "x" << size.rows;
}

// A terminal just too small in either direction is told its size and the size needed, in one
// line; 80x24, the size most terminals open at, plays.
class TerminalJustTooSmall : public ::testing::TestWithParam<TooSmallCase> {};

TEST_P(TerminalJustTooSmall, TheRequestNamesBothSizesAnd80x24Plays) {
    const TooSmallCase& size = GetParam();
    WatchedProgram program(MONOZERO_PROGRAM, {size.columns, size.rows, "xterm-256color"});
    TmuxSession& pane = program.session();
    ASSERT_TRUE(pane.waitForText(size.request)) << pane.screenText();
    const auto rows = pane.rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], size.request);
    EXPECT_TRUE(std::all_of(rows.begin() + 1, rows.end(), [](const std::string& row) {
        return row.empty();
    })) << pane.screenText();
    pane.resize(COLUMNS, ROWS - 1);
    ASSERT_TRUE(waitForCells(pane, 20, 10, COUNT_PROMPT)) << pane.screenText();
    EXPECT_EQ(pane.screenText().find("Enlarge"), std::string::npos) << pane.screenText();
    pane.sendText("0");
    pane.sendKeys({"Enter"});
    ASSERT_TRUE(program.waitForEnd("EXIT 0")) << pane.screenText();
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TerminalJustTooSmall,
    ::testing::Values(
        TooSmallCase{79, 24,
                     "The terminal is 79x24; MONOZERO needs 80x24. Enlarge it, or press q to "
                     "quit."},
        TooSmallCase{80, 23,
                     "The terminal is 80x23; MONOZERO needs 80x24. Enlarge it, or press q to "
                     "quit."}),
    [](const auto& info) {
        return std::to_string(info.param.columns) + "x" + std::to_string(info.param.rows);
    });

}  // namespace
}  // namespace monozero::test

namespace monozero::test {
namespace {

struct UnfitTerminalCase {
    const char* term;
    const char* message;
};

void PrintTo(const UnfitTerminalCase& unfit, std::ostream* out) {
    *out << unfit.term;
}

// A terminal that cannot show the game is named in one line, with what to do, before anything
// else, and the program ends with status 1 without touching the terminal.
class UnfitTerminal : public ::testing::TestWithParam<UnfitTerminalCase> {};

TEST_P(UnfitTerminal, IsNamedInOneLineAndTheProgramEndsWithStatus1) {
    WatchedProgram program(MONOZERO_PROGRAM, {COLUMNS, ROWS, GetParam().term});
    TmuxSession& pane = program.session();
    ASSERT_TRUE(program.waitForEnd("EXIT 1")) << pane.screenText();
    const auto rows = pane.rows();
    ASSERT_GE(rows.size(), 2U);
    EXPECT_EQ(rows[0], GetParam().message);
    EXPECT_EQ(rows[1], "EXIT 1");
    EXPECT_EQ(program.modesAfter(), program.modesBefore());
    EXPECT_EQ(firstRawControl(pane.recordedOutput()), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Types, UnfitTerminal,
    ::testing::Values(
        UnfitTerminalCase{"dumb",
                          "monozero: TERM=dumb cannot place the cursor; try TERM=xterm-256color"},
        UnfitTerminalCase{"no-such-terminal",
                          "monozero: TERM=no-such-terminal is unknown here; "
                          "try TERM=xterm-256color"}),
    [](const auto& info) { return testName(info.param.term); });

}  // namespace
}  // namespace monozero::test

namespace monozero::test {
namespace {

struct RenderingCase {
    const char* name;
    TmuxSession::Options options;
    std::u32string_view marker;
    std::u32string_view drawnCells;  // characters some drawn cell of the table must show
    bool braille;
    bool asciiOnly;
};

void PrintTo(const RenderingCase& rendering, std::ostream* out) {
    *out << rendering.name;
}

// Each terminal gets the table and the marker in characters it can show.
class TerminalRendering : public ::testing::TestWithParam<RenderingCase> {};

TEST_P(TerminalRendering, TheTableAndTheMarkerUseOnlyWhatTheTerminalCanShow) {
    const RenderingCase& rendering = GetParam();
    Game game(rendering.options);
    game.reachTheFirstBet();
    for (const std::string_view answer : {"17", "10", "", "", "", ""}) {
        game.pane().sendText(answer);
        game.pane().sendKeys({"Enter"});
    }
    ASSERT_TRUE(game.pane().waitUntil([&](const std::string&) {
        const Grid grid = gridOf(game.pane());
        for (int row = 1; row <= ROWS; ++row) {
            if (grid.row(row).find(rendering.marker) != std::u32string::npos) {
                return true;
            }
        }
        return false;
    })) << game.pane().screenText();

    const Grid grid = gridOf(game.pane());
    bool drawn = false;
    for (int row = 1; row <= 18; ++row) {
        for (const char32_t c : grid.row(row)) {
            if (!rendering.braille) {
                ASSERT_FALSE(isBraille(c)) << "row " << row << "\n" << game.pane().screenText();
            }
            if (rendering.asciiOnly) {
                ASSERT_LT(c, 0x7FU) << "row " << row << "\n" << game.pane().screenText();
            }
            drawn = drawn || rendering.drawnCells.find(c) != std::u32string_view::npos;
        }
    }
    EXPECT_TRUE(drawn) << game.pane().screenText();
}

// For screen readers: the table screen as its printed text alone, in the terminal's own cursor.
TEST(TerminalGame, TheTextRenderingShowsOnlyThePrintedTextWithTheTerminalsCursor) {
    Game game(TmuxSession::Options{COLUMNS, ROWS, "xterm-256color", "C.UTF-8",
                                   "MONOZERO_RENDERING=text"});
    game.reachTheFirstBet();
    ASSERT_TRUE(waitForCursor(game.pane(), 22, 10)) << game.pane().screenText();
    for (const std::string_view answer : {"17", "10", "", "", "", ""}) {
        game.pane().sendText(answer);
        game.pane().sendKeys({"Enter"});
    }
    ASSERT_TRUE(waitForCells(game.pane(), 23, 35, "DO YOU WANT TO PLAY AGAIN (Y/N) ? "))
        << game.pane().screenText();
    ASSERT_TRUE(waitForCursor(game.pane(), 23, 69));

    const Grid grid = gridOf(game.pane());
    for (int row = 1; row <= ROWS; ++row) {
        for (const char32_t c : grid.row(row)) {
            // Braille, box-drawing and block characters: what a figure would be drawn with.
            ASSERT_FALSE(isBraille(c) || (c >= 0x2500 && c <= 0x259F)) << "row " << row << "\n"
                                                                       << game.pane().screenText();
        }
    }
    EXPECT_TRUE(grid.shows(4, 40, "1st THIRD"));
    EXPECT_TRUE(grid.shows(16, 46, "EVEN"));
    EXPECT_NE(grid.row(10).find(U'\u263C'), std::u32string::npos);  // the marker over 17's label
    EXPECT_TRUE(grid.shows(19, 1, "PLAYER    CHIPS LEFT"));
    EXPECT_TRUE(grid.shows(19, 41, "THE WINNING BETS ARE"));
    EXPECT_TRUE(grid.shows(21, 35, "#"));
    // Left of the labels, where the wheel is drawn, only the result box's number shows.
    std::string wheel;
    for (int row = 2; row <= 17; ++row) {
        wheel += trimmed(grid.cells(row, 1, 36));
    }
    EXPECT_TRUE(std::all_of(wheel.begin(), wheel.end(), [](char c) {
        return c == ' ' || (c >= '0' && c <= '9');
    })) << game.pane().screenText();
    EXPECT_NE(wheel.find_first_of("0123456789"), std::string::npos) << "the winning number";
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalRendering,
    ::testing::Values(
        RenderingCase{"LinuxConsole",
                      {COLUMNS, ROWS, "linux"},
                      U"\u263C",
                      U"\u2580\u2584\u2588\u258C\u2590\u2591\u2592\u2593",
                      false,
                      false},
        RenderingCase{
            "NoUtf8", {COLUMNS, ROWS, "xterm-256color", "C"}, U"*", U"|/\\-_", false, true},
        RenderingCase{"AsciiAskedFor",
                      {COLUMNS, ROWS, "xterm-256color", "C.UTF-8", "MONOZERO_RENDERING=ascii"},
                      U"*",
                      U"|/\\-_",
                      false,
                      true},
        RenderingCase{"BrailleAskedForOnTheConsole",
                      {COLUMNS, ROWS, "linux", "C.UTF-8", "MONOZERO_RENDERING=braille"},
                      U"\u263C",
                      U"\u2847\u28B8",
                      true,
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace monozero::test
