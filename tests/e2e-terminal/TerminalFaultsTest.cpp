// The real program in a tmux pane under faults from outside: signals of every kind, a stop and
// a resize while stopped, a terminal left reporting the mouse, and a huge paste.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <thread>

#include <unistd.h>

#include "TerminalOutputCheck.h"
#include "TmuxSession.h"

namespace monozero::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// As the pane shows it, trailing blanks removed.
constexpr std::string_view COUNT_PROMPT = "NUMBER OF PLAYERS (max. 4)?";
constexpr std::string_view TERM = "xterm-256color";
// What xterm-256color's description sends to choose the cursor's shape: 3 for the blinking
// underline of the editing cursor, 2 (its reset) for the shell's own.
constexpr std::string_view UNDERLINE_SHAPE = "\x1b[3 q";
constexpr std::string_view SHAPE_RESET = "\x1b[2 q";

// The last cursor shape the program chose in `output`, as its DECSCUSR number; -1 for none.
int lastCursorShape(const std::string& output) {
    static const std::regex shape("\x1b\\[([0-9]) q");
    int last = -1;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), shape);
         it != std::sregex_iterator(); ++it) {
        last = std::stoi((*it)[1].str());
    }
    return last;
}

bool countPromptShown(const TmuxSession& pane) {
    return pane.waitUntil(
        [](const std::string& screen) { return screen.find(COUNT_PROMPT) != std::string::npos; });
}

// The terminal as the shell had it: ordinary screen, cursor shown, keypad and mouse reporting
// off, the shell's cursor shape.
std::string terminalState(const TmuxSession& pane) {
    return pane.paneFormat(
        "#{alternate_on},#{cursor_flag},#{keypad_cursor_flag},#{mouse_any_flag}");
}
constexpr std::string_view RESTORED = "0,1,0,0";

struct SignalCase {
    const char* name;
    int signal;
    std::string exitLine;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.name;
}

class TerminalSignal : public ::testing::TestWithParam<SignalCase> {};

// Whatever ends the program from outside, the terminal is left as the shell had it. The four
// that ask for an end are handled, with status 0; any other signal whose default action ends
// the process still ends it, after the terminal has been put back.
TEST_P(TerminalSignal, EndsWithTheTerminalRestored) {
    const SignalCase& c = GetParam();
    WatchedProgram program(MONOZERO_PROGRAM, {80, 25, std::string(TERM)});
    TmuxSession& pane = program.session();
    ASSERT_TRUE(countPromptShown(pane)) << pane.screenText();
    ASSERT_EQ(pane.paneFormat("#{alternate_on}"), "1");
    ASSERT_EQ(kill(program.pid(), c.signal), 0);
    ASSERT_TRUE(program.waitForEnd(c.exitLine)) << pane.screenText();
    EXPECT_EQ(terminalState(pane), RESTORED);
    EXPECT_EQ(program.modesAfter(), program.modesBefore());
    EXPECT_EQ(lastCursorShape(pane.recordedOutput()), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, TerminalSignal,
    ::testing::Values(SignalCase{"TERM", SIGTERM, "EXIT 0"}, SignalCase{"HUP", SIGHUP, "EXIT 0"},
                      SignalCase{"QUIT", SIGQUIT, "EXIT 0"}, SignalCase{"INT", SIGINT, "EXIT 0"},
                      SignalCase{"USR1", SIGUSR1, "EXIT 138"},
                      SignalCase{"USR2", SIGUSR2, "EXIT 140"},
                      SignalCase{"ALRM", SIGALRM, "EXIT 142"},
                      SignalCase{"PROF", SIGPROF, "EXIT 155"},
                      SignalCase{"RTMIN", SIGRTMIN, "EXIT " + std::to_string(128 + SIGRTMIN)}),
    [](const auto& info) { return std::string(info.param.name); });

// The state of process `pid` as /proc shows it ('S' sleeping, 'T' stopped, 'Z' a zombie); 0
// once it is gone.
char processState(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) {
        return 0;
    }
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? 0 : text[close + 2];
}

bool waitForState(int pid, char state, Clock::duration limit = 5s) {
    const auto deadline = Clock::now() + limit;
    while (processState(pid) != state) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// True once process `pid` has ended (gone, or a zombie waiting for its parent).
bool hasEnded(int pid) {
    const char state = processState(pid);
    return state == 0 || state == 'Z';
}

// The pane's tmux server stopped, as a stalled terminal that reads nothing; continued again
// whatever happens, so that the session can end.
class StalledTerminal {
  public:
    explicit StalledTerminal(const TmuxSession& pane)
        : server_(std::stoi(pane.paneFormat("#{pid}"))) {
        kill(server_, SIGSTOP);
    }
    ~StalledTerminal() { kill(server_, SIGCONT); }
    StalledTerminal(const StalledTerminal&) = delete;
    StalledTerminal& operator=(const StalledTerminal&) = delete;

  private:
    int server_;
};

// How long process `pid` takes to end after `signal`, up to 2 s.
Clock::duration endAfter(int pid, int signal) {
    const auto sent = Clock::now();
    kill(pid, signal);
    while (!hasEnded(pid) && Clock::now() - sent < 2s) {
        std::this_thread::sleep_for(5ms);
    }
    const auto took = Clock::now() - sent;
    std::printf("%s while stalled: ended after %lld ms\n", strsignal(signal),
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    return took;
}

// A terminal that stops taking output (a stalled connection: here the tmux server itself is
// stopped) must not hold the program: an ending signal still ends it at once, with status 0
// and the terminal's modes back.
TEST(TerminalStalled, AnEndingSignalEndsTheProgramWhileTheTerminalTakesNoOutput) {
    for (const int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        WatchedProgram program(MONOZERO_PROGRAM, {80, 25, std::string(TERM)});
        TmuxSession& pane = program.session();
        ASSERT_TRUE(countPromptShown(pane)) << pane.screenText();
        const int pid = program.pid();
        Clock::duration took{};
        {
            const StalledTerminal stalled(pane);
            // Each resize draws the whole screen again: far more than the terminal's queue holds.
            for (int i = 0; i < 400; ++i) {
                kill(pid, SIGWINCH);
                std::this_thread::sleep_for(1ms);
            }
            took = endAfter(pid, signal);
        }
        EXPECT_LT(took, 500ms);
        ASSERT_TRUE(program.waitForEnd("EXIT 0")) << pane.screenText();
        EXPECT_EQ(program.modesAfter(), program.modesBefore());
    }
}

// The same in stream mode with the terminal as its output: a game played for ever from a pipe,
// its snapshots filling the terminal, which stalls.
TEST(TerminalStalled, AnEndingSignalEndsStreamModeWhileTheTerminalTakesNoOutput) {
    for (const int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        TmuxSession pane(
            "(printf '1\\r100\\r'; while :; do printf '5\\r1\\r\\r\\r\\r\\rY\\r'; done) | "
            "sh -c 'echo $$ > program-pid; exec \"$0\"' " +
                shellQuoted(MONOZERO_PROGRAM) + "; echo \"EXIT $?\"; exec sleep 600",
            {80, 25, std::string(TERM)});
        ASSERT_TRUE(pane.waitForText("PLACE YOUR BETS")) << pane.screenText();
        std::ifstream pidFile(pane.folder() / "program-pid");
        int pid = 0;
        pidFile >> pid;
        ASSERT_GT(pid, 0);
        Clock::duration took{};
        {
            const StalledTerminal stalled(pane);
            std::this_thread::sleep_for(200ms);  // far longer than the terminal's queue lasts
            took = endAfter(pid, signal);
        }
        EXPECT_LT(took, 500ms);
        EXPECT_TRUE(pane.waitForText("EXIT 0")) << pane.screenText();
    }
}

// A stop from outside gives the terminal back, the cursor's shape included; on the way back (fg)
// the terminal is taken again as the program set it, keypad mode included, and the size is read
// afresh, so a resize made meanwhile is seen.
TEST(TerminalStop, AStopGivesTheTerminalBackAndFgTakesItAgainAtTheNewSize) {
    // Too small for the game at first: only the request to enlarge the terminal shows.
    WatchedProgram program(MONOZERO_PROGRAM, {60, 20, std::string(TERM)},
                           WatchedProgram::Jobs::Controlled);
    TmuxSession& pane = program.session();
    ASSERT_TRUE(pane.waitForText("80x24")) << pane.screenText();
    const int pid = program.pid();
    ASSERT_EQ(pane.paneFormat("#{keypad_flag},#{keypad_cursor_flag}"), "1,1");

    ASSERT_EQ(kill(pid, SIGTSTP), 0);
    ASSERT_TRUE(waitForState(pid, 'T'));
    ASSERT_TRUE(pane.waitForText("STOPPED 1")) << pane.screenText();
    EXPECT_EQ(pane.paneFormat("#{alternate_on},#{keypad_flag},#{keypad_cursor_flag}"), "0,0,0");
    pane.resize(80, 25);
    pane.sendKeys({"Enter"});
    ASSERT_TRUE(countPromptShown(pane)) << pane.screenText();
    ASSERT_TRUE(pane.waitUntil(
        [&](const std::string&) { return lastCursorShape(pane.recordedOutput()) == 3; }));
    EXPECT_EQ(pane.paneFormat("#{alternate_on},#{keypad_flag},#{keypad_cursor_flag}"), "1,1,1");

    // Stopped at the prompt, the shell gets its own cursor back; fg, the game's again.
    ASSERT_EQ(kill(pid, SIGTSTP), 0);
    ASSERT_TRUE(pane.waitForText("STOPPED 2")) << pane.screenText();
    EXPECT_EQ(pane.paneFormat("#{alternate_on},#{cursor_flag},#{keypad_cursor_flag}"), "0,1,0");
    EXPECT_EQ(lastCursorShape(pane.recordedOutput()), 2);
    EXPECT_EQ(program.modesAfter(), "");  // still running, only stopped
    pane.sendKeys({"Enter"});
    ASSERT_TRUE(pane.waitUntil([&](const std::string&) {
        return lastCursorShape(pane.recordedOutput()) == 3 &&
               pane.paneFormat("#{alternate_on},#{keypad_flag},#{keypad_cursor_flag}") == "1,1,1";
    })) << pane.screenText();
    ASSERT_TRUE(countPromptShown(pane)) << pane.screenText();

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(program.waitForEnd()) << pane.screenText();
    EXPECT_EQ(terminalState(pane), RESTORED);
    EXPECT_EQ(program.modesAfter(), program.modesBefore());
}

// A stop request while the terminal takes no output stops the program as promptly as an ending
// signal ends it; fg brings it back to go on as before.
TEST(TerminalStalled, AStopRequestStopsTheProgramWhileTheTerminalTakesNoOutput) {
    WatchedProgram program(MONOZERO_PROGRAM, {80, 25, std::string(TERM)},
                           WatchedProgram::Jobs::Controlled);
    TmuxSession& pane = program.session();
    ASSERT_TRUE(countPromptShown(pane)) << pane.screenText();
    const int pid = program.pid();
    Clock::duration took{};
    bool stopped = false;
    {
        const StalledTerminal stalled(pane);
        for (int i = 0; i < 400; ++i) {
            kill(pid, SIGWINCH);
            std::this_thread::sleep_for(1ms);
        }
        const auto sent = Clock::now();
        kill(pid, SIGTSTP);
        stopped = waitForState(pid, 'T', 2s);
        took = Clock::now() - sent;
    }
    std::printf("Stop while stalled: stopped after %lld ms\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    ASSERT_TRUE(stopped);
    EXPECT_LT(took, 500ms);
    ASSERT_TRUE(pane.waitForText("STOPPED 1")) << pane.screenText();
    pane.sendKeys({"Enter"});
    ASSERT_TRUE(countPromptShown(pane)) << pane.screenText();
    pane.sendText("1");
    EXPECT_TRUE(pane.waitForText(std::string(COUNT_PROMPT) + " 1")) << pane.screenText();
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(program.waitForEnd()) << pane.screenText();
    EXPECT_EQ(program.modesAfter(), program.modesBefore());
}

struct DiscardedStopCase {
    const char* name;
    std::string command;  // writes the program's process id to program-pid
    bool leadsItsSession;
};

void PrintTo(const DiscardedStopCase& c, std::ostream* out) {
    *out << c.name;
}

class TerminalDiscardedStop : public ::testing::TestWithParam<DiscardedStopCase> {};

// Where no shell with job control runs the program, its process group has no parent in the
// session outside it and the kernel discards a stop: the game stays on its screen, in its modes,
// and what is typed next shows. Leading its own session, it knows beforehand and sends nothing.
TEST_P(TerminalDiscardedStop, TheGameStaysOnItsScreenAndTypingShows) {
    const DiscardedStopCase& c = GetParam();
    TmuxSession pane(c.command, {80, 25, std::string(TERM)});
    ASSERT_TRUE(countPromptShown(pane)) << pane.screenText();
    std::ifstream pidFile(pane.folder() / "program-pid");
    int pid = 0;
    pidFile >> pid;
    ASSERT_GT(pid, 0);
    ASSERT_EQ(getsid(pid) == pid, c.leadsItsSession);
    // Once the opening screen's output has all been recorded:
    std::size_t before = 0;
    for (std::size_t now = pane.recordedOutput().size(); now != before;
         now = pane.recordedOutput().size()) {
        before = now;
        std::this_thread::sleep_for(100ms);
    }

    ASSERT_EQ(kill(pid, SIGTSTP), 0);
    std::this_thread::sleep_for(300ms);
    EXPECT_NE(processState(pid), 'T');
    EXPECT_TRUE(pane.waitUntil([&](const std::string&) {
        return pane.paneFormat("#{alternate_on},#{keypad_flag},#{keypad_cursor_flag}") == "1,1,1";
    })) << pane.screenText();
    if (c.leadsItsSession) {
        EXPECT_EQ(pane.recordedOutput().size(), before);
    }
    pane.sendText("1");
    EXPECT_TRUE(pane.waitForText(std::string(COUNT_PROMPT) + " 1")) << pane.screenText();
}

INSTANTIATE_TEST_SUITE_P(
    Groups, TerminalDiscardedStop,
    ::testing::Values(
        DiscardedStopCase{"LeadingItsSession",
                          "echo $$ > program-pid; exec " + shellQuoted(MONOZERO_PROGRAM), true},
        DiscardedStopCase{"InTheShellsGroup",
                          "sh -c 'echo $$ > program-pid; exec \"$0\"' " +
                              shellQuoted(MONOZERO_PROGRAM) + "; exec sleep 600",
                          false}),
    [](const auto& info) { return std::string(info.param.name); });

// A terminal left reporting the mouse by an earlier program: reporting is switched off, and the
// reports that still come type nothing.
TEST(TerminalMouse, ReportingIsSwitchedOffAndReportsTypeNothing) {
    TmuxSession pane("printf '\\033[?1000h\\033[?1006h'; exec " + std::string(MONOZERO_PROGRAM),
                     {80, 25, std::string(TERM)});
    ASSERT_TRUE(countPromptShown(pane)) << pane.screenText();
    ASSERT_TRUE(pane.waitUntil([&](const std::string&) {
        return pane.paneFormat("#{mouse_any_flag},#{mouse_standard_flag},#{mouse_sgr_flag}") ==
               "0,0,0";
    }));
    // A click and its release in the first encoding and in the SGR one, then a digit.
    pane.sendBytes("\x1b[M !!\x1b[M#!!\x1b[<0;5;5M\x1b[<0;5;5m");
    pane.sendText("1");
    ASSERT_TRUE(pane.waitForText(std::string(COUNT_PROMPT) + " 1")) << pane.screenText();
    EXPECT_NE(pane.screenText().find(std::string(COUNT_PROMPT) + " 1\n"), std::string::npos)
        << pane.screenText();
}

// A paste of a megabyte into a prompt: the line takes its 255 characters, the rest is refused
// with the bell, rung once per batch of keys; a Ctrl+C typed after it acts at once.
TEST(TerminalPaste, AMegabytePasteIsTakenInBlocksAndABreakAfterItActsAtOnce) {
    WatchedProgram program(MONOZERO_PROGRAM, {80, 25, std::string(TERM)});
    TmuxSession& pane = program.session();
    ASSERT_TRUE(countPromptShown(pane)) << pane.screenText();
    const std::size_t before = pane.recordedOutput().size();

    std::string digits(1 << 20, '0');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        digits[i] = static_cast<char>('0' + i % 10);
    }
    const auto pasted = Clock::now();
    pane.paste(digits);
    pane.sendKeys({"C-c"});
    ASSERT_TRUE(pane.waitForText("*Break*", 10s)) << pane.screenText();
    const auto broken = Clock::now() - pasted;
    const std::string output = pane.recordedOutput().substr(before);
    const auto bells = std::count(output.begin(), output.end(), '\a');
    std::printf("1 MiB paste to *Break*: %lld ms, %zu bytes sent, %ld bells\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(broken).count()),
                output.size(), static_cast<long>(bells));
    RecordProperty(
        "paste_to_break_ms",
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(broken).count()));
    RecordProperty("paste_bells", static_cast<int>(bells));
    // The terminal's input queue holds 4 KiB: a batch is at most that, and far fewer bells
    // than refused keys (over a million) leave.
    EXPECT_GT(bells, 0);
    EXPECT_LE(bells, 1024);
    EXPECT_LT(broken, 3s);
    EXPECT_NE(pane.screenText().find(std::string(COUNT_PROMPT) + " " + digits.substr(0, 20)),
              std::string::npos)
        << pane.screenText();
    EXPECT_EQ(firstRawControl(output), std::nullopt);
}

}  // namespace
}  // namespace monozero::test
