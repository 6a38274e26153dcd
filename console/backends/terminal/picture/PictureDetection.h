#pragma once

#include <chrono>
#include <cstdint>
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
class PictureDetection {
  public:
    using Clock = std::chrono::steady_clock;
    // A terminal that has not answered by then is taken to answer nothing.
    static constexpr std::chrono::milliseconds ANSWER_WAIT{200};

    // `asked` is the rendering asked for by name, `term` the terminal's type (TERM; may be
    // null). It asks nothing when a rendering of characters is asked for, nor where the
    // terminal is tmux or screen, which answer for themselves and show no pictures (by its type,
    // or `insideMultiplexer` when the program runs in one whatever TERM says), nor on the Linux
    // console.
    PictureDetection(std::optional<AskedRendering> asked, const char* term,
                     bool insideMultiplexer = false);

    bool asks() const { return asks_; }

    // The queries of a new round, asked at `now`; empty when it asks nothing. While a round is
    // on its way, the next one is asked only once that one's last answer is in (see take()), so
    // that at most one round's answers can still come after the program has ended, onto the
    // shell's command line.
    std::string ask(Clock::time_point now);

    // True while a round waits for its last answer and its time is not up at `now`.
    bool waiting(Clock::time_point now) const { return waiting_ && now < deadline_; }
    // The same for the first round only, the one asked as the program starts: the graphics
    // screen waits for that one, and shows later answers (after a resize) when they come.
    bool startingUp(Clock::time_point now) const { return rounds_ == 1 && waiting(now); }
    Clock::time_point deadline() const { return deadline_; }

    struct Progress {
        bool roundEnded = false;  // setup() may have changed
        std::string queries;      // a further round to send now
    };
    // Takes an answer that arrived at `now`; at the end of a round, the queries of one asked
    // for meanwhile.
    Progress take(const TerminalReply& reply, Clock::time_point now);

    // The way to show the figures, from what is known so far. Without answers (none yet, or
    // none at all) it is Protocol::None unless a protocol was asked for by name; cells smaller
    // than 8x8 pixels cannot show every pixel and give Protocol::None too.
    PictureSetup setup(const TerminalGeometry& geometry) const;

    const TerminalAnswers& answers() const { return answers_; }

  private:
    std::string startRound(Clock::time_point now);

    std::optional<AskedRendering> asked_;
    bool asks_ = false;
    bool askKitty_ = false;  // in the first round
    bool kittyAsked_ = false;
    bool waiting_ = false;
    bool askAgain_ = false;  // a round was asked for while one was on its way
    int rounds_ = 0;         // asked so far, up to 2
    Clock::time_point deadline_{};
    TerminalAnswers answers_;
};

}  // namespace monozero
