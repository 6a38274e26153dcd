// The wheel's spin on a pseudo-terminal, timed as it reaches the terminal: as it is, and under
// MONOZERO_REDUCED_MOTION=1, where the picture changes at most three times in any second and
// the spin lasts as long.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace monozero::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The game on a terminal of 80x25 that the test holds the other end of.
class PtyGame {
  public:
    explicit PtyGame(const char* reducedMotion) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            setenv("LANG", "C.UTF-8", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            if (reducedMotion != nullptr) {
                setenv("MONOZERO_REDUCED_MOTION", reducedMotion, 1);
            } else {
                unsetenv("MONOZERO_REDUCED_MOTION");
            }
            execl(MONOZERO_PROGRAM, MONOZERO_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~PtyGame() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (terminal_ >= 0) {
            close(terminal_);
        }
    }
    PtyGame(const PtyGame&) = delete;
    PtyGame& operator=(const PtyGame&) = delete;

    bool started() const { return pid_ > 0; }

    void type(std::string_view keys) const {
        ASSERT_EQ(write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Reads until `text` has come after output position `from`, noting when each piece came.
    bool readUntil(std::string_view text, std::size_t from, Clock::duration limit = 10s) {
        const auto deadline = Clock::now() + limit;
        while (output_.find(text, from) == std::string::npos) {
            if (!readSome(deadline)) {
                return false;
            }
        }
        return true;
    }
    // Reads whatever comes for `span`.
    void readFor(Clock::duration span) {
        const auto deadline = Clock::now() + span;
        while (readSome(deadline)) {
        }
    }

    std::size_t outputSize() const { return output_.size(); }
    const std::vector<Clock::time_point>& arrivals() const { return arrivals_; }

  private:
    bool readSome(Clock::time_point deadline) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{terminal_, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char buffer[65536];
        const ssize_t count = read(terminal_, buffer, sizeof buffer);
        if (count <= 0) {
            return false;
        }
        output_.append(buffer, static_cast<std::size_t>(count));
        arrivals_.push_back(Clock::now());
        return true;
    }

    int terminal_ = -1;
    pid_t pid_ = -1;
    std::string output_;
    std::vector<Clock::time_point> arrivals_;
};

// The changes of the picture from the last bet's Enter to the results: pieces of output that
// come within 10 ms of each other are one frame, the spin's frames being 50 ms apart or more.
std::vector<Clock::time_point> spinFrames(const char* reducedMotion) {
    PtyGame game(reducedMotion);
    EXPECT_TRUE(game.started());
    EXPECT_TRUE(game.readUntil("NUMBER OF PLAYERS", 0));
    for (const std::string_view answer : {"1", "100", "17", "10", "", "", ""}) {
        game.type(std::string(answer) + "\r");
        // The next prompt, and whatever follows it at once.
        EXPECT_TRUE(game.readUntil("?", game.outputSize()));
        game.readFor(100ms);
    }
    const std::size_t from = game.arrivals().size();
    game.type("\r");
    EXPECT_TRUE(game.readUntil("PLAY AGAIN", game.outputSize()));
    game.readFor(200ms);  // the rest of the results' frame
    std::vector<Clock::time_point> frames;
    for (auto at = game.arrivals().begin() + static_cast<std::ptrdiff_t>(from);
         at != game.arrivals().end(); ++at) {
        if (frames.empty() || *at - frames.back() > 10ms) {
            frames.push_back(*at);
        }
    }
    return frames;
}

std::size_t mostChangesInASecond(const std::vector<Clock::time_point>& frames) {
    std::size_t most = 0;
    for (const auto start : frames) {
        most = std::max<std::size_t>(most, std::count_if(frames.begin(), frames.end(), [&](auto t) {
                                         return t >= start && t <= start + 1s;
                                     }));
    }
    return most;
}

TEST(TerminalMotion, ReducedMotionShowsAtMostThreeChangesASecondAndTheSpinKeepsItsLength) {
    struct Case {
        const char* setting;
        bool calm;
    };
    for (const Case c : {Case{nullptr, false}, Case{"0", false}, Case{"1", true}}) {
        const std::vector<Clock::time_point> frames = spinFrames(c.setting);
        const std::string what =
            c.setting ? std::string("MONOZERO_REDUCED_MOTION=") + c.setting : std::string("unset");
        ASSERT_GE(frames.size(), 2U) << what;
        const auto length = frames.back() - frames.front();
        EXPECT_GE(length, 1450ms) << what;
        EXPECT_LE(length, 1600ms) << what;
        if (c.calm) {
            EXPECT_LE(mostChangesInASecond(frames), 3U) << what;
        } else {
            // The table, twenty flashes 50 ms apart, the results.
            EXPECT_GT(mostChangesInASecond(frames), 10U) << what;
        }
    }
}

}  // namespace
}  // namespace monozero::test
