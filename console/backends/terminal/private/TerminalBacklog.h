#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

namespace monozero {

// How far a terminal is behind what the program sent it. Over a link with a deep buffer (ssh
// over TCP) every write succeeds at once, so the writes cannot tell; but terminals answer in
// order, and Primary Device Attributes (CSI c), which every terminal answers, is answered only
// once everything sent before it has been drawn. So a frame of pictures ends with that question,
// and its answer says that the terminal has drawn the frame.
//
// The picture detection asks the same question to end its rounds; the answers come back in the
// order the questions went, so each answer is matched to its question here (answered()) and
// the detection's are handed on to it.
//
// Behind means: more than FREE_BYTES not yet drawn, and the oldest frame not yet drawn sent
// longer ago than the shortest answer time seen (the link's own delay, however long) plus
// QUEUE_SLACK. The bytes on their way over a long fast link thus do not count as a backlog;
// a queue does. A terminal that has left a question unanswered for NO_ANSWER_LIMIT is not
// waited for: frames go as they come, as without any answers.
class TerminalBacklog {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::uint64_t FREE_BYTES = 1024;
    static constexpr std::chrono::milliseconds QUEUE_SLACK{40};
    static constexpr std::chrono::milliseconds NO_ANSWER_LIMIT{2000};
    // Frames beyond this many unanswered ask nothing (their bytes count as not drawn until a
    // later answer), so that a terminal that never answers is not sent question after question.
    static constexpr std::size_t MAX_QUESTIONS = 16;

    enum class Asker : std::uint8_t { Frame, Detection };

    // Whether a frame may end with a question now.
    bool mayAsk() const;

    // A question went out at `now` from `asker`; `bytesSent` is the count of all the bytes sent
    // to the terminal up to and including it (for a frame's question).
    void asked(Asker asker, std::uint64_t bytesSent, Clock::time_point now);

    // The bytes sent to the terminal so far, questions or not.
    void sent(std::uint64_t bytesSent) { bytesSent_ = bytesSent; }

    // An answer to the question came in at `now`: whose question it answers (the detection's
    // also when no question is known to be on its way).
    Asker answered(Clock::time_point now);

    // Whether the terminal is too far behind for another frame of pictures at `now`.
    bool behind(Clock::time_point now) const;

    // The questions on their way are forgotten (their answers will count as the detection's):
    // after the terminal was given back, or when nothing is to be asked any more.
    void forget() { questions_.clear(); }

    // When the last question still on its way went out; none when all are answered.
    std::optional<Clock::time_point> lastAskedAt() const {
        return questions_.empty() ? std::nullopt : std::optional(questions_.back().at);
    }

  private:
    struct Question {
        Asker asker;
        std::uint64_t bytesSent;
        Clock::time_point at;
    };

    std::deque<Question> questions_;
    std::uint64_t bytesSent_ = 0;
    std::uint64_t bytesDrawn_ = 0;
    bool delayKnown_ = false;
    Clock::duration shortestAnswer_{};
};

}  // namespace monozero
