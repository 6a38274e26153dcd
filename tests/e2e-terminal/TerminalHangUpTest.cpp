// The real program on a pseudo-terminal whose far side the test holds: closing that side is the
// terminal going away (a closed terminal window, a dropped connection), which the kernel follows
// with a hang-up signal at a moment of its own choosing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <string>
#include <string_view>
#include <thread>

#include "PtyGame.h"

namespace monozero::test {
namespace {

using namespace std::chrono_literals;
using Clock = PtyGame::Clock;

std::string describeStatus(int status) {
    if (WIFEXITED(status)) {
        return "exit " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "status " + std::to_string(status);
}

constexpr std::string_view OPENING = "PLAYERS";

// Each of these ends the program as its terminal closing does, and each time with status 0,
// however the hang-up signal that follows falls against the program's own ending.
struct HangUpCase {
    const char* name;
    int runs;
    void (*end)(PtyGame& program);
};

void PrintTo(const HangUpCase& c, std::ostream* out) {
    *out << c.name;
}

class TerminalHangUp : public ::testing::TestWithParam<HangUpCase> {};

TEST_P(TerminalHangUp, EndsTheProgramWithStatusZero) {
    const HangUpCase& c = GetParam();
    for (int run = 1; run <= c.runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        PtyGame program;
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(program.readUntil(OPENING));
        c.end(program);
        const auto status = program.waitForExit();
        ASSERT_TRUE(status.has_value()) << "still running";
        EXPECT_EQ(describeStatus(*status), "exit 0");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TerminalHangUp,
    ::testing::Values(
        // The terminal's far side closed: the input reports its end before the signal comes.
        HangUpCase{"FarSideClosed", 5, [](PtyGame& program) { program.closeTerminal(); }},
        // A TERM, then hang-ups all through the program's ending.
        HangUpCase{"HangUpsJustAfterTerm", 5,
                   [](PtyGame& program) {
                       kill(program.pid(), SIGTERM);
                       const auto until = Clock::now() + 20ms;
                       while (Clock::now() < until) {
                           kill(program.pid(), SIGHUP);
                           std::this_thread::sleep_for(20us);
                       }
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace monozero::test
