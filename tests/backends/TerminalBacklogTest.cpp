#include "console/backends/terminal/private/TerminalBacklog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>

namespace monozero {
namespace {

using namespace std::chrono_literals;
using Clock = TerminalBacklog::Clock;
using Asker = TerminalBacklog::Asker;

TEST(TerminalBacklog, AnswersAreMatchedToTheQuestionsInTheOrderTheyWent) {
    TerminalBacklog backlog;
    const Clock::time_point start{};
    backlog.asked(Asker::Frame, 100, start);
    backlog.asked(Asker::Detection, 0, start);
    backlog.asked(Asker::Frame, 300, start);
    EXPECT_EQ(backlog.answered(start + 10ms), Asker::Frame);
    EXPECT_EQ(backlog.answered(start + 10ms), Asker::Detection);
    EXPECT_EQ(backlog.answered(start + 10ms), Asker::Frame);
    // An answer nobody here asked for is the detection's.
    EXPECT_EQ(backlog.answered(start + 10ms), Asker::Detection);
}

// A link that carries `bytesPerSecond` (0: at once) with `roundTrip` of delay, behind a deep
// buffer: when the terminal answers each question.
class Link {
  public:
    Link(double bytesPerSecond, Clock::duration roundTrip)
        : bytesPerSecond_(bytesPerSecond), roundTrip_(roundTrip) {}

    // A frame of `bytes` ending with a question leaves at `at`.
    void send(std::uint64_t bytes, Clock::time_point at) {
        const auto carried =
            bytesPerSecond_ > 0
                ? std::chrono::duration_cast<Clock::duration>(
                      std::chrono::duration<double>(static_cast<double>(bytes) / bytesPerSecond_))
                : Clock::duration::zero();
        drawn_ = std::max(drawn_, at + roundTrip_ / 2) + carried;
        answers_.push_back(drawn_ + roundTrip_ / 2);
    }

    // Hands the answers due by `now` to `backlog`.
    void answer(TerminalBacklog& backlog, Clock::time_point now) {
        while (!answers_.empty() && answers_.front() <= now) {
            backlog.answered(answers_.front());
            answers_.pop_front();
        }
    }

    Clock::time_point drawn() const { return drawn_; }

  private:
    double bytesPerSecond_;
    Clock::duration roundTrip_;
    Clock::time_point drawn_{};
    std::deque<Clock::time_point> answers_;
};

// Twenty frames of 700 bytes, one every 50 ms, as in the spin, each sent unless the terminal is
// behind; how many were sent and how late the terminal drew the last frame sent.
TEST(TerminalBacklog, AFrameWaitsOnlyWhileTheTerminalIsQueueingNotForTheLinksOwnDelay) {
    struct Case {
        const char* name;
        double bytesPerSecond;
        Clock::duration roundTrip;
        int fewestSent;
        int mostSent;
        Clock::duration latestDrawing;  // after the last frame was due
    };
    const Case cases[] = {
        {"unthrottled", 0, 1ms, 20, 20, 10ms},
        {"a long fast link", 0, 150ms, 20, 20, 80ms},
        {"256 kbit/s", 32000, 1ms, 20, 20, 40ms},
        {"64 kbit/s", 8000, 1ms, 8, 16, 200ms},
        {"64 kbit/s and a long delay", 8000, 150ms, 6, 16, 300ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerminalBacklog backlog;
        Link link(c.bytesPerSecond, c.roundTrip);
        const Clock::time_point start = Clock::time_point{} + 1h;
        // The detection's round learns the link's delay first.
        backlog.asked(Asker::Detection, 0, start - 1s);
        link.send(40, start - 1s);
        std::uint64_t bytes = 0;
        int sent = 0;
        Clock::time_point lastDue{};
        for (int frame = 0; frame < 20; ++frame) {
            const Clock::time_point due = start + frame * 50ms;
            link.answer(backlog, due);
            lastDue = due;
            if (backlog.behind(due) && frame < 19) {
                continue;
            }
            bytes += 700;
            link.send(700, due);
            backlog.asked(Asker::Frame, bytes, due);
            ++sent;
        }
        EXPECT_GE(sent, c.fewestSent);
        EXPECT_LE(sent, c.mostSent);
        EXPECT_LE(link.drawn() - lastDue, c.latestDrawing);
    }
}

TEST(TerminalBacklog, ATerminalThatNeverAnswersHoldsFramesBackForABoundedTimeOnly) {
    TerminalBacklog backlog;
    const Clock::time_point start = Clock::time_point{} + 1h;
    backlog.asked(Asker::Frame, 5000, start);
    EXPECT_TRUE(backlog.behind(start + 100ms));
    EXPECT_TRUE(backlog.behind(start + TerminalBacklog::NO_ANSWER_LIMIT - 1ms));
    EXPECT_FALSE(backlog.behind(start + TerminalBacklog::NO_ANSWER_LIMIT));
    // Nor are questions piled up without end.
    for (std::size_t question = 1; question < TerminalBacklog::MAX_QUESTIONS; ++question) {
        EXPECT_TRUE(backlog.mayAsk());
        backlog.asked(Asker::Frame, 5000 + question, start);
    }
    EXPECT_FALSE(backlog.mayAsk());
    backlog.answered(start + 3s);
    EXPECT_TRUE(backlog.mayAsk());
}

TEST(TerminalBacklog, AFewBytesNotYetDrawnAreNoBacklog) {
    TerminalBacklog backlog;
    const Clock::time_point start = Clock::time_point{} + 1h;
    backlog.asked(Asker::Frame, TerminalBacklog::FREE_BYTES, start);
    EXPECT_FALSE(backlog.behind(start + 1s));
    backlog.sent(TerminalBacklog::FREE_BYTES + 1);  // a frame without a question
    EXPECT_TRUE(backlog.behind(start + 1s));
    backlog.answered(start + 1s);
    EXPECT_FALSE(backlog.behind(start + 1s));
}

}  // namespace
}  // namespace monozero
