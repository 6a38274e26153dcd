// The terminal back end alone, in a real terminal (a tmux pane): the keys a terminal really
// sends, what reaches the terminal, the cursor, the enlarge request and the restoring of the
// terminal however the program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "../support/TestName.h"
#include "PtyGame.h"
#include "TerminalOutputCheck.h"
#include "TmuxSession.h"

namespace monozero::test {
namespace {

using namespace std::chrono_literals;

std::string probeCommand() {
    return shellQuoted(TERMINAL_PROBE);
}

class TerminalProbeKeys : public ::testing::TestWithParam<std::string> {};

// Each key by tmux's name and the key the probe reports for it.
struct KeyCase {
    std::string sent;
    std::string decoded;
};

const std::vector<KeyCase> EDITOR_KEYS{
    {"Left", "Left"},
    {"Right", "Right"},
    {"Up", "Up"},
    {"C-Left", "Left CTRL"},
    {"C-Right", "Right CTRL"},
    {"Home", "Home"},
    {"End", "End"},
    {"C-Home", "Home CTRL"},
    {"C-End", "End CTRL"},
    {"IC", "Ins"},
    {"DC", "Del"},
    {"PPage", "PgUp"},
    {"C-PPage", "PgUp CTRL"},
    {"BSpace", "Char 8"},
    {"C-h", "Char 8"},
    {"Enter", "Char 13"},
    {"C-j", "Char 10"},
    {"Tab", "Char 9"},
    {"BTab", "Char 9 SHIFT"},
    {"Escape", "Char 27"},
    {"C-c", "Char 3"},
    {"C-z", "Char 26"},
    {"C-\\", "Char 28"},
    {"C-]", "Char 29"},
    {"C-s", "Char 19"},
    {"C-q", "Char 17"},
    {"C-v", "Char 22"},
    {"C-Space", "Char 0"},
    {"M-x", "Char 120 ALT"},
    {"M-5", "Char 53 ALT"},
    {"M-=", "Char 61 ALT"},
    {"F1", "F1"},
    {"F12", "F12"},
    {"S-F1", "F1 SHIFT"},
    {"C-F2", "F2 CTRL"},
    {"a", "Char 97"},
};

TEST_P(TerminalProbeKeys, EveryKeyOfTheEditorArrivesAsTheEditorKnowsIt) {
    TmuxSession session(probeCommand(), {80, 25, GetParam()});
    ASSERT_TRUE(session.waitForText("PROBE READY"));
    for (std::size_t i = 0; i < EDITOR_KEYS.size(); ++i) {
        const auto& [sent, decoded] = EDITOR_KEYS[i];
        session.sendKeys({sent});
        const std::size_t row = 1 + i % 23;  // rows 2 to 24, 0-based
        const bool shown = session.waitUntil(
            [&](const std::string&) {
                const auto rows = session.rows();
                return rows.size() > row && rows[row] == decoded;
            },
            3s);
        EXPECT_TRUE(shown) << "sent " << sent << ", expected " << decoded << "\n"
                           << session.screenText();
        if (!shown) {
            break;  // every later row would be off by the same key
        }
    }
    // No key came out twice: the next key lands on the very next row.
    session.sendKeys({"z"});
    const std::size_t next = 1 + EDITOR_KEYS.size() % 23;
    EXPECT_TRUE(session.waitUntil(
        [&](const std::string&) {
            const auto rows = session.rows();
            return rows.size() > next && rows[next] == "Char 122";
        },
        3s))
        << session.screenText();
}

// "screen" has none of the extended key names; the others have them, or other sequences for
// Home and End than tmux sends.
INSTANTIATE_TEST_SUITE_P(TerminalTypes, TerminalProbeKeys,
                         ::testing::Values("screen", "tmux-256color", "xterm-256color"),
                         [](const auto& info) { return testName(info.param); });

// Over a slow link the bytes of one key can arrive apart: a sequence whose rest comes 30 ms
// after its Esc is still one key (a mouse report still none), and a lone Esc is still the Esc
// key soon after it is pressed. The bytes go straight to the probe's own pseudo-terminal, so
// that the gaps are the test's alone, and times run from the write to the output's arrival.
TEST(TerminalProbe, AKeySplitAfterItsEscIsOneKeyAndALoneEscStaysPrompt) {
    PtyGame probe({}, PtyGame::Launch{.program = TERMINAL_PROBE});
    ASSERT_TRUE(probe.started());
    ASSERT_TRUE(probe.readUntil("PROBE READY"));
    const std::size_t from = probe.outputSize();
    auto longestGap = std::chrono::steady_clock::duration::zero();
    for (const std::string_view rest : {"[A", "[<0;10;5M", "OB"}) {
        ASSERT_TRUE(probe.type("\x1b"));
        const auto escSent = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(30ms);
        ASSERT_TRUE(probe.type(rest));
        longestGap = std::max(longestGap, std::chrono::steady_clock::now() - escSent);
    }
    ASSERT_TRUE(probe.type("z"));
    ASSERT_TRUE(probe.readUntil("Char 122", from)) << "the keys never came";
    const std::string keys = probe.output().substr(from);
    const auto up = keys.find("Up");
    const auto down = keys.find("Down", up);
    EXPECT_NE(up, std::string::npos);
    EXPECT_NE(down, std::string::npos);
    EXPECT_LT(down, keys.find("Char 122"));
    for (const std::string_view wrong : {"Char 27", "ALT", "Other", "Char 91", "Char 79"}) {
        EXPECT_EQ(keys.find(wrong), std::string::npos) << wrong << " in " << keys;
    }
    std::printf("The rest of a key came at most %lld ms after its Esc\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(longestGap).count()));

    const std::size_t before = probe.outputSize();
    ASSERT_TRUE(probe.type("\x1b"));
    const auto pressed = std::chrono::steady_clock::now();
    ASSERT_TRUE(probe.readUntil("Char 27", before));
    const auto shown = std::chrono::steady_clock::now() - pressed;
    std::printf("A lone Esc shown after %lld ms\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(shown).count()));
    // The Esc wait is 100 ms; the rest is margin for a busy machine, well short of the
    // library's own second.
    EXPECT_LT(shown, 700ms);
}

TEST(TerminalProbe, TypedControlAndHighBytesShowAsGlyphsAndNeverReachTheTerminalRaw) {
    // xterm's description uses no shift-in/shift-out bytes, so any such byte would be raw.
    TmuxSession session(probeCommand() + "; echo \"EXIT $?\"; exec sleep 600",
                        {80, 25, "xterm-256color"});
    ASSERT_TRUE(session.waitForText("PROBE READY"));
    // Ctrl+A, Ctrl+D, Ctrl+O, Ctrl+P, Ctrl+X, Ctrl+Y, Ctrl+^ and Ctrl+_, then UTF-8 text.
    session.sendBytes("\x01\x04\x0f\x10\x18\x19\x1e\x1f");
    session.sendText("\u00e9\u2591");
    EXPECT_TRUE(session.waitUntil([&](const std::string&) {
        const auto rows = session.rows();
        return rows.size() == 25 && rows[24] ==
                                        "\u263A\u2666\u263C\u25BA\u2191\u2193\u25B2\u25BC"
                                        "\u00E9\u2591";
    })) << session.screenText();
    // Bytes that are no UTF-8 at all, and the 8-bit form of a control sequence.
    session.sendBytes("\xe9\xff\x80\x9b\x32\x4a");
    session.sendKeys({"M-q"});
    ASSERT_TRUE(session.waitForText("EXIT 0"));
    const std::string output = session.recordedOutput();
    ASSERT_FALSE(output.empty());
    EXPECT_EQ(firstRawControl(output), std::nullopt);
}

TEST(TerminalProbe, TheCursorIsAnUnderlineOrForInsertABlockAtTheEditingPosition) {
    TmuxSession session(probeCommand(), {80, 25, "tmux-256color"});
    ASSERT_TRUE(session.waitForText("PROBE READY"));
    session.sendText("ab");
    ASSERT_TRUE(session.waitUntil([&](const std::string&) {
        return session.paneFormat("#{cursor_x},#{cursor_y},#{cursor_flag}") == "2,24,1";
    })) << session.paneFormat("#{cursor_x},#{cursor_y},#{cursor_flag}");
    EXPECT_EQ(countSequencesContaining(session.recordedOutput(), "[3 q"), 1U);
    session.sendKeys({"M-i"});
    ASSERT_TRUE(session.waitUntil([&](const std::string&) {
        return countSequencesContaining(session.recordedOutput(), "[1 q") == 1;
    }));
    // Typing does not choose the shape again.
    session.sendText("cd");
    ASSERT_TRUE(session.waitForText("Char 100"));
    EXPECT_EQ(countSequencesContaining(session.recordedOutput(), "[1 q"), 1U);
    EXPECT_EQ(countSequencesContaining(session.recordedOutput(), "[3 q"), 1U);
}

TEST(TerminalProbe, TheBellIsTheTerminalsBell) {
    TmuxSession session(probeCommand(), {80, 25, "screen"});
    ASSERT_TRUE(session.waitForText("PROBE READY"));
    EXPECT_EQ(session.recordedOutput().find('\a'), std::string::npos);
    session.sendKeys({"M-b"});
    EXPECT_TRUE(session.waitUntil([&](const std::string&) {
        return session.recordedOutput().find('\a') != std::string::npos;
    }));
}

TEST(TerminalProbe, ATerminalTooSmallShowsTheRequestAndTheProgramGoesOnOnceItIsLargeEnough) {
    TmuxSession session(probeCommand(), {60, 20, "screen"});
    // Wrapped at blanks to the terminal's width.
    ASSERT_TRUE(
        session.waitForText("The terminal is 60x20; MONOZERO needs 80x24. Enlarge it, or\n"
                            "press q to quit."))
        << session.screenText();
    // Keys typed meanwhile are meant for the request: thrown away, never replayed.
    session.sendText("k");
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(session.screenText().find("PROBE READY"), std::string::npos);
    session.resize(100, 30);
    ASSERT_TRUE(session.waitForText("PROBE READY")) << session.screenText();
    session.sendText("j");
    ASSERT_TRUE(session.waitForText("Char 106")) << session.screenText();
    EXPECT_EQ(session.screenText().find("Char 107"), std::string::npos);
    auto rows = session.rows();
    ASSERT_GE(rows.size(), 25U);
    EXPECT_EQ(rows[0], "PROBE READY");  // the grid at the top left
    EXPECT_EQ(rows[24], "j");

    session.resize(80, 23);
    ASSERT_TRUE(session.waitForText("The terminal is 80x23;")) << session.screenText();
    session.resize(80, 24);
    ASSERT_TRUE(session.waitForText("PROBE READY")) << session.screenText();
    EXPECT_EQ(session.screenText().find("Enlarge"), std::string::npos);
}

TEST(TerminalProbe, TheGraphicsScreenShowsDrawnCellsAsBraille) {
    TmuxSession session(probeCommand(), {80, 25, "screen"});
    ASSERT_TRUE(session.waitForText("PROBE READY"));
    session.sendKeys({"M-g"});
    ASSERT_TRUE(session.waitForText("GRAPHICS"));
    const auto rows = session.rows();
    ASSERT_GE(rows.size(), 25U);
    // The diagonal passes through row 13's cells; the pattern of one of them is a braille dot.
    EXPECT_NE(rows[12].find("\xE2\xA0"), std::string::npos) << session.screenText();
}

TEST(TerminalProbe, ANormalEndLeavesTheLastTextWithThePromptBelowIt) {
    WatchedProgram probe(TERMINAL_PROBE, {80, 25, "screen"});
    auto& session = probe.session();
    ASSERT_TRUE(session.waitForText("PROBE READY"));
    session.sendKeys({"M-q"});
    ASSERT_TRUE(probe.waitForEnd()) << session.screenText();
    const auto rows = session.rows();
    ASSERT_GE(rows.size(), 3U);
    EXPECT_EQ(rows[0], "PROBE DONE");
    EXPECT_EQ(rows[1], "Char 113 ALT");
    EXPECT_EQ(rows[2], "EXIT 0");
    EXPECT_EQ(session.paneFormat("#{alternate_on},#{cursor_flag},#{keypad_cursor_flag}"), "0,1,0");
    EXPECT_EQ(probe.modesAfter(), probe.modesBefore());
}

struct StopCase {
    const char* name;
    int signal;
    bool duringPause;
    const char* exitLine;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StopCase& stop, std::ostream* out) {
    *out << stop.name;
}

class TerminalProbeStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(TerminalProbeStops, TheTerminalIsRestored) {
    const StopCase& stop = GetParam();
    WatchedProgram probe(TERMINAL_PROBE, {80, 25, "screen"});
    auto& session = probe.session();
    ASSERT_TRUE(session.waitForText("PROBE READY"));
    const pid_t pid = probe.pid();
    ASSERT_GT(pid, 0);
    if (stop.duringPause) {
        session.sendKeys({"M-p"});
        ASSERT_TRUE(session.waitForText("PAUSING"));
    }
    const auto sent = std::chrono::steady_clock::now();
    if (stop.signal == SIGABRT) {
        session.sendKeys({"M-a"});
    } else {
        ASSERT_EQ(kill(pid, stop.signal), 0);
    }
    ASSERT_TRUE(probe.waitForEnd(stop.exitLine)) << session.screenText();
    if (stop.duringPause) {
        // The three seconds of the pause were cut short.
        EXPECT_LT(std::chrono::steady_clock::now() - sent, 2s);
    }
    EXPECT_EQ(session.paneFormat("#{alternate_on},#{cursor_flag},#{keypad_cursor_flag}"), "0,1,0");
    EXPECT_EQ(probe.modesAfter(), probe.modesBefore());
}

INSTANTIATE_TEST_SUITE_P(
    Signals, TerminalProbeStops,
    ::testing::Values(StopCase{"Term", SIGTERM, false, "EXIT 0"},
                      StopCase{"TermDuringPause", SIGTERM, true, "EXIT 0"},
                      StopCase{"HangUp", SIGHUP, false, "EXIT 0"},
                      StopCase{"Interrupt", SIGINT, false, "EXIT 0"},
                      StopCase{"Quit", SIGQUIT, false, "EXIT 0"},
                      // A crash: the terminal still comes back, and the crash is not hidden.
                      StopCase{"Abort", SIGABRT, false, "EXIT 134"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalProbe, TheEndOfTheTerminalEndsTheProgramQuietly) {
    // The shell ignores the hang-up signal, and so does the probe it starts: the probe can only
    // notice that its terminal is gone.
    TmuxSession session("trap '' HUP; " + probeCommand() + "; echo \"EXIT $?\" > exit-status",
                        {80, 25, "screen"});
    ASSERT_TRUE(session.waitForText("PROBE READY"));
    const auto statusFile = session.folder() / "exit-status";
    session.closePane();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    std::string status;
    while (status.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        std::ifstream in(statusFile);
        std::getline(in, status);
    }
    EXPECT_EQ(status, "EXIT 0");
}

}  // namespace
}  // namespace monozero::test
