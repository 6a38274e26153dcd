#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "console/backends/terminal/cells/CellRendering.h"
#include "console/backends/terminal/keys/TerminalReply.h"
#include "console/backends/terminal/picture/PictureTypes.h"
#include "console/backends/terminal/picture/TerminalAnswers.h"

namespace monozero {

enum class PictureProtocol : std::uint8_t { None, Sixel, Kitty };

// How the graphics screen's figures are shown: in which protocol, at which cell size, in which
// colours. Protocol::None: as characters (braille and the others).
struct PictureSetup {
    PictureProtocol protocol = PictureProtocol::None;
    CellSize cell;
    PictureColours colours;
    bool operator==(const PictureSetup&) const = default;
};

// The terminal's size in cells and, where it tells them, in pixels (TIOCGWINSZ).
struct TerminalGeometry {
    int columns = 0;
    int rows = 0;
    int xPixels = 0;
    int yPixels = 0;
};

// Finds out whether the terminal can show the exact picture, by asking it (see pictureQueries)
// and reading its answers as they come among the keys; nothing here waits. A round of
// questions ends with the answer to Primary Device Attributes; where the terminal's name
// (XTVERSION) suggests kitty graphics and the first round did not ask, a second round asks.
// Only answers to rounds asked count, and only for ANSWER_LIFETIME: a round whose answers were
// lost (read by a shell while the program was stopped) does not hold up the next one.
class PictureDetection {
  public:
    using Clock = std::chrono::steady_clock;
    // A round not answered by then is over: the first table stops waiting for it, and a resize
    // asks again.
    static constexpr std::chrono::milliseconds ANSWER_WAIT{200};
    // A round's answers are taken until then, later ones ignored. It leaves room for a slow
    // remote link (over SSH an answer can come 150 ms after its question), and it bounds how
    // long the program's end waits for the answers still on their way.
    static constexpr std::chrono::milliseconds ANSWER_LIFETIME{500};
    // Cells larger than this are no font's: even a large font on a high-density screen stays
    // well inside it. A size beyond it is a broken answer, and a picture of that size could
    // keep the program busy for seconds and take gigabytes.
    static constexpr CellSize LARGEST_CELL{64, 128};

    // `asked` is the rendering asked for by name, `term` the terminal's type (TERM; may be
    // null). It asks nothing when a rendering of characters is asked for, nor where the
    // terminal is tmux or screen, which answer for themselves and show no pictures (by its type,
    // or `insideMultiplexer` when the program runs in one whatever TERM says), nor on the Linux
    // console.
    PictureDetection(std::optional<AskedRendering> asked, const char* term,
                     bool insideMultiplexer = false);

    bool asks() const { return asks_; }

    // The queries of a new round, asked at `now`; empty when it asks nothing. While a round is
    // on its way and within ANSWER_WAIT, the next one is asked only once that one's last answer
    // is in (see take()), so that a burst of resizes asks once.
    std::string ask(Clock::time_point now);

    // True while a round waits for its last answer and its time is not up at `now`.
    bool waiting(Clock::time_point now) const;
    // The same for the first round only, the one asked as the program starts: the graphics
    // screen waits for that one, and shows later answers (after a resize) when they come.
    bool startingUp(Clock::time_point now) const { return rounds_ == 1 && waiting(now); }
    Clock::time_point deadline() const;

    // True while answers to a round asked may still come at `now` (within ANSWER_LIFETIME).
    bool answersOutstanding(Clock::time_point now) const;
    // When the last round's answers stop counting.
    Clock::time_point lastAnswerDue() const;

    // No round is asked from now on, not even one already asked for (the program is ending).
    void stopAsking() { stopped_ = true; }

    struct Progress {
        bool roundEnded = false;  // setup() may have changed
        std::string queries;      // a further round to send now
    };
    // Takes an answer that arrived at `now`; at the end of a round, the queries of one asked
    // for meanwhile. An answer when no round is outstanding, or to a question the round did not
    // ask, changes nothing.
    Progress take(const TerminalReply& reply, Clock::time_point now);

    // The way to show the figures, from the last round answered. Without answers (none yet, or
    // none at all) it is Protocol::None unless a protocol was asked for by name; cells smaller
    // than 8x8 pixels cannot show every pixel, and without a plausible cell size (see
    // LARGEST_CELL) nothing is known: both give Protocol::None too.
    PictureSetup setup(const TerminalGeometry& geometry) const;

    // What the terminal has said of itself so far (its name, for the cursor's shape and the
    // hint about fonts).
    const TerminalAnswers& answers() const { return answers_; }

  private:
    struct Round {
        Clock::time_point asked;
        bool kitty = false;  // the kitty graphics query went with it
    };

    std::string startRound(Clock::time_point now, bool kitty);
    // Forgets the rounds whose answers no longer count at `now`.
    void dropExpiredRounds(Clock::time_point now);

    std::optional<AskedRendering> asked_;
    bool asks_ = false;
    bool askKitty_ = false;  // in the first round of each detection
    bool askAgain_ = false;  // a round was asked for while one was on its way
    bool stopped_ = false;
    int rounds_ = 0;  // asked so far, up to 2
    // Asked, their last answer not in yet, oldest first; answers come in the order asked.
    std::deque<Round> unanswered_;
    TerminalAnswers collecting_;  // of the round whose answers are coming in
    TerminalAnswers answers_;     // of the last round answered
};

}  // namespace monozero
