#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "PtyGame.h"

namespace monozero::test {

// The far side of a PtyGame that answers the program's questions about pictures the way a
// terminal might: each time a round's last question (Primary Device Attributes, ESC [ c)
// appears in the program's output, the answer goes back, in pieces that each wait their
// delay after the previous one (the first after the question), as a slow link delivers them.
class AnsweringTerminal {
  public:
    using Clock = PtyGame::Clock;

    struct Piece {
        Clock::duration delay{};
        std::string bytes;
    };
    using Answer = std::vector<Piece>;

    // Answers every round with `answer`; rounds beyond `answers` (or all, when it is empty) go
    // unanswered as their answers were lost.
    AnsweringTerminal(PtyGame& game, std::vector<Answer> answers);

    // Reads the output, answering as it goes, until `text` has come after position `from`;
    // false when `limit` passed first or the terminal closed.
    bool readUntil(std::string_view text, std::size_t from = 0,
                   Clock::duration limit = std::chrono::seconds(10));
    // Reads and answers for `span`.
    void readFor(Clock::duration span);
    // Reads and answers until every answer due has gone out.
    void answerAll(Clock::duration limit = std::chrono::seconds(10));

    int roundsAsked() const { return roundsAsked_; }
    // Reads and answers until `rounds` rounds have been asked; false when `limit` passed first.
    bool awaitRounds(int rounds, Clock::duration limit = std::chrono::seconds(10));

  private:
    // Sends the pieces due, then reads until output comes, the next piece falls due or
    // `deadline`; false when the terminal closed or the deadline passed.
    bool pump(Clock::time_point deadline);
    void sendDue();
    void noteQuestions();

    struct Due {
        Clock::time_point at;
        std::string bytes;
    };

    PtyGame& game_;
    std::vector<Answer> answers_;
    std::size_t scanned_ = 0;
    int roundsAsked_ = 0;
    std::deque<Due> due_;
};

}  // namespace monozero::test
