/*
 * Estimates whether the terminal lags in drawing: questions queue up as they are sent, each answer
 * takes one off, and the oldest frame question's wait is measured against the shortest answer time
 * seen.
 */
#include "console/backends/terminal/private/TerminalBacklog.h"

#include <algorithm>

namespace monozero {

bool TerminalBacklog::mayAsk() const {
    return std::ranges::count(questions_, Asker::Frame, &Question::asker) <
           static_cast<std::ptrdiff_t>(MAX_QUESTIONS);
}

void TerminalBacklog::asked(Asker asker, std::uint64_t bytesSent, Clock::time_point now) {
    questions_.push_back(Question{asker, bytesSent, now});
    bytesSent_ = std::max(bytesSent_, bytesSent);
}

TerminalBacklog::Asker TerminalBacklog::answered(Clock::time_point now) {
    if (questions_.empty()) {
        return Asker::Detection;
    }
    // Answers are matched by order alone, so questions must be noted in the order they were sent.
    const Question question = questions_.front();
    questions_.pop_front();
    const auto took = now - question.at;
    if (!delayKnown_ || took < shortestAnswer_) {
        shortestAnswer_ = took;
        delayKnown_ = true;
    }
    if (question.asker == Asker::Frame) {
        bytesDrawn_ = std::max(bytesDrawn_, question.bytesSent);
    }
    return question.asker;
}

bool TerminalBacklog::behind(Clock::time_point now) const {
    // The min keeps the unsigned difference from wrapping when more counts as drawn than sent.
    if (bytesSent_ - std::min(bytesDrawn_, bytesSent_) <= FREE_BYTES) {
        return false;
    }
    const auto oldest = std::ranges::find(questions_, Asker::Frame, &Question::asker);
    if (oldest == questions_.end()) {
        return false;  // nothing to learn the backlog from
    }
    const auto waited = now - oldest->at;
    // An answer this late may never come, and frames must not be held back for it forever.
    if (waited >= NO_ANSWER_LIMIT) {
        return false;
    }
    return waited > shortestAnswer_ + QUEUE_SLACK;
}

}  // namespace monozero
