// The game at the size most terminals open at, 80x24: the same rows as on 80x25, the key
// legend's row aside, a round long; and a resize between the two, exact both ways.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "TmuxSession.h"

namespace monozero::test {
namespace {

using namespace std::chrono_literals;

constexpr int COLUMNS = 80;
constexpr int GAME_ROWS = 24;

// The first `count` rows of a pane, blank ones included.
std::vector<std::string> firstRows(const TmuxSession& pane, int count) {
    auto rows = pane.rows();
    rows.resize(static_cast<std::size_t>(count));
    return rows;
}

std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const auto& row : rows) {
        text += row + "\n";
    }
    return text;
}

// The game on a clock that stands still, so that two runs draw the same numbers.
std::string frozenGame() {
    return std::string(FAKETIME_PROGRAM) + " -f '2026-12-23 12:00:00' " +
           shellQuoted(MONOZERO_PROGRAM);
}

// libfaketime is preloaded ahead of the sanitizers' runtime, which they allow when told.
TmuxSession::Options frozenOptions(int rows) {
    return {COLUMNS, rows, "xterm-256color", "C.UTF-8",
            "TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 "
            "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\""};
}

// Waits until the pane's first `count` rows are `wanted`.
bool waitForRows(const TmuxSession& pane, const std::vector<std::string>& wanted) {
    return pane.waitUntil([&](const std::string&) {
        return firstRows(pane, static_cast<int>(wanted.size())) == wanted;
    });
}

bool waitForCursorAt(const TmuxSession& pane, const std::string& at) {
    return pane.waitUntil(
        [&](const std::string&) { return pane.paneFormat("#{cursor_y},#{cursor_x}") == at; });
}

TEST(TerminalSize, ARoundAt80x24ShowsTheRowsOf80x25) {
#ifndef FAKETIME_PROGRAM
    GTEST_SKIP() << "faketime is not installed";
#else
    TmuxSession full(frozenGame(), frozenOptions(GAME_ROWS + 1));
    TmuxSession usual(frozenGame(), frozenOptions(GAME_ROWS));
    // Each step: the text the full-size pane shows once the keys before it have been taken.
    struct Step {
        std::string_view answer;
        std::string_view awaited;
    };
    const Step steps[] = {
        {"", "NUMBER OF PLAYERS"}, {"2", "HOW MANY CHIPS"}, {"100", "HOW MANY CHIPS"},
        {"200", "NUMBER ?"},       {"17", "AMOUNT ?"},      {"10", "(O)dd OR (E)ven ?"},
        {"O", "AMOUNT ?"},         {"5", "(F)irst"},        {"F", "AMOUNT ?"},
        {"20", "PLAYER  2"},       {"0", "AMOUNT ?"},       {"5", "(O)dd"},
        {"E", "AMOUNT ?"},         {"5", "(F)irst"},        {"T", "AMOUNT ?"},
        {"5", "PLAY AGAIN"},       {"Y", "NUMBER ?"},       {"12abc", "Redo from start"},
    };
    bool first = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("after '") + std::string(step.answer) + "'");
        if (!first) {
            for (TmuxSession* pane : {&full, &usual}) {
                pane->sendText(step.answer);
                pane->sendKeys({"Enter"});
            }
        }
        first = false;
        ASSERT_TRUE(full.waitForText(step.awaited)) << full.screenText();
        // Let the full-size pane settle (the spin ends, the results come) before it is read.
        ASSERT_TRUE(full.waitUntil([&](const std::string& before) {
            std::this_thread::sleep_for(300ms);
            return full.screenText() == before;
        }));
        const auto wanted = firstRows(full, GAME_ROWS);
        EXPECT_TRUE(waitForRows(usual, wanted)) << "80x25:\n"
                                                << joined(wanted) << "80x24:\n"
                                                << usual.screenText();
        EXPECT_TRUE(waitForCursorAt(usual, full.paneFormat("#{cursor_y},#{cursor_x}")));
        EXPECT_EQ(usual.paneFormat("#{cursor_flag}"), full.paneFormat("#{cursor_flag}"));
    }
#endif
}

// At the table, with the key legend switched on: 80x25 to 80x24 and back, the rows exact after
// each, the legend gone with its row and back with it.
TEST(TerminalSize, AResizeTo80x24AndBackAtTheTableIsExactBothWays) {
    TmuxSession pane(shellQuoted(MONOZERO_PROGRAM), {COLUMNS, GAME_ROWS + 1, "xterm-256color"});
    ASSERT_TRUE(pane.waitForText("NUMBER OF PLAYERS")) << pane.screenText();
    for (const std::string_view answer : {"1", "100", "17", "10"}) {
        pane.sendText(answer);
        pane.sendKeys({"Enter"});
    }
    ASSERT_TRUE(pane.waitForText("(O)dd OR (E)ven ?")) << pane.screenText();
    pane.sendKeys({"C-t"});
    ASSERT_TRUE(pane.waitUntil([&](const std::string&) {
        return !firstRows(pane, GAME_ROWS + 1).back().empty();
    })) << "the legend did not show\n"
        << pane.screenText();
    pane.sendText("E");
    ASSERT_TRUE(pane.waitForText("(O)dd OR (E)ven ? E")) << pane.screenText();
    const auto before = firstRows(pane, GAME_ROWS + 1);
    const std::string cursor = pane.paneFormat("#{cursor_y},#{cursor_x}");

    pane.resize(COLUMNS, GAME_ROWS);
    const std::vector<std::string> gameRows(before.begin(), before.end() - 1);
    EXPECT_TRUE(waitForRows(pane, gameRows)) << "before:\n"
                                             << joined(before) << "at 80x24:\n"
                                             << pane.screenText();
    EXPECT_TRUE(waitForCursorAt(pane, cursor));
    EXPECT_EQ(pane.rows().size(), static_cast<std::size_t>(GAME_ROWS));

    pane.resize(COLUMNS, GAME_ROWS + 1);
    EXPECT_TRUE(waitForRows(pane, before)) << "before:\n"
                                           << joined(before) << "at 80x25 again:\n"
                                           << pane.screenText();
    EXPECT_TRUE(waitForCursorAt(pane, cursor));
    // The answer goes on from where it was.
    pane.sendKeys({"Enter"});
    EXPECT_TRUE(pane.waitForText("AMOUNT ?")) << pane.screenText();
}

}  // namespace
}  // namespace monozero::test
