// The real program on a pseudo-terminal whose far side the test holds: closing that side is the
// terminal going away (a closed terminal window, a dropped connection), which the kernel follows
// with a hang-up signal at a moment of its own choosing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace monozero::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The program leads the session of a pseudo-terminal of its own, as in a terminal window.
class ProgramOnPty {
  public:
    ProgramOnPty() {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            setenv("LANG", "C.UTF-8", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            execl(MONOZERO_PROGRAM, MONOZERO_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~ProgramOnPty() {
        closeTerminal();
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ProgramOnPty(const ProgramOnPty&) = delete;
    ProgramOnPty& operator=(const ProgramOnPty&) = delete;

    bool started() const { return pid_ > 0 && master_ >= 0; }
    int pid() const { return pid_; }

    // Reads what the program writes until `text` has come, or `limit` has passed.
    bool waitForOutput(std::string_view text, Clock::duration limit = 10s) {
        const auto deadline = Clock::now() + limit;
        while (output_.find(text) == std::string::npos) {
            if (Clock::now() > deadline) {
                return false;
            }
            pollfd readable{master_, POLLIN, 0};
            if (poll(&readable, 1, 20) > 0) {
                std::array<char, 4096> bytes{};
                const ssize_t got = read(master_, bytes.data(), bytes.size());
                if (got <= 0) {
                    return false;
                }
                output_.append(bytes.data(), static_cast<std::size_t>(got));
            }
        }
        return true;
    }

    void closeTerminal() {
        if (master_ >= 0) {
            close(master_);
            master_ = -1;
        }
    }

    // The wait status once the program has ended, within `limit`.
    std::optional<int> waitForExit(Clock::duration limit = 5s) {
        const auto deadline = Clock::now() + limit;
        while (!status_ && Clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = status;
            } else {
                std::this_thread::sleep_for(2ms);
            }
        }
        return status_;
    }

  private:
    int master_ = -1;
    pid_t pid_ = -1;
    std::string output_;
    std::optional<int> status_;
};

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
    void (*end)(ProgramOnPty& program);
};

void PrintTo(const HangUpCase& c, std::ostream* out) {
    *out << c.name;
}

class TerminalHangUp : public ::testing::TestWithParam<HangUpCase> {};

TEST_P(TerminalHangUp, EndsTheProgramWithStatusZero) {
    const HangUpCase& c = GetParam();
    for (int run = 1; run <= c.runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ProgramOnPty program;
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(program.waitForOutput(OPENING));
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
        HangUpCase{"FarSideClosed", 5, [](ProgramOnPty& program) { program.closeTerminal(); }},
        // A TERM, then hang-ups all through the program's ending.
        HangUpCase{"HangUpsJustAfterTerm", 5,
                   [](ProgramOnPty& program) {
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
