#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace monozero::test {

// The real program on an 80x25 pseudo-terminal whose far side the test holds, leading a session
// of its own as in a terminal window. Closing the far side is the terminal going away.
class PtyGame {
  public:
    using Clock = std::chrono::steady_clock;
    // Environment settings beside TERM=xterm-256color, a UTF-8 locale and no TMUX or STY (no
    // multiplexer around it); a null value unsets.
    using Settings = std::vector<std::pair<const char*, const char*>>;

    // How the program is started: which program, the window's size in pixels as the terminal
    // reports it (TIOCGWINSZ), and whether a shell-like reader follows it on the same terminal,
    // which shows what the program left unread as "LEFT<...>" (control bytes as ^X).
    struct Launch {
        const char* program = MONOZERO_PROGRAM;
        unsigned short xPixels = 0;
        unsigned short yPixels = 0;
        bool thenShowWhatIsLeft = false;
    };

    explicit PtyGame(const Settings& settings = {});
    PtyGame(const Settings& settings, const Launch& launch);
    ~PtyGame();
    PtyGame(const PtyGame&) = delete;
    PtyGame& operator=(const PtyGame&) = delete;

    bool started() const { return pid_ > 0 && terminal_ >= 0; }
    pid_t pid() const { return pid_; }

    // Writes `keys` to the program's input; false when not all could be written.
    bool type(std::string_view keys) const;
    // Reads until `text` has come after output position `from`, noting when each piece came;
    // false when `limit` passed first or the terminal closed.
    bool readUntil(std::string_view text, std::size_t from = 0,
                   Clock::duration limit = std::chrono::seconds(10));
    // Reads whatever comes for `span`.
    void readFor(Clock::duration span);
    // Reads one piece of output if any comes before `deadline`; false when none came.
    bool readSome(Clock::time_point deadline);
    const std::string& output() const { return output_; }

    // The terminal's new size, in cells and pixels, as a terminal window's resize sets it (the
    // program is sent SIGWINCH).
    void resize(unsigned short columns, unsigned short rows, unsigned short xPixels = 0,
                unsigned short yPixels = 0) const;

    std::size_t outputSize() const { return output_.size(); }
    const std::vector<Clock::time_point>& arrivals() const { return arrivals_; }

    void closeTerminal();
    // The wait status once the program has ended, within `limit`.
    std::optional<int> waitForExit(Clock::duration limit = std::chrono::seconds(5));
    // Once it has ended: the largest resident set it had, in kilobytes.
    long peakMemoryKilobytes() const { return peakKilobytes_; }

  private:
    int terminal_ = -1;
    pid_t pid_ = -1;
    std::string output_;
    std::vector<Clock::time_point> arrivals_;
    std::optional<int> status_;
    long peakKilobytes_ = 0;
};

}  // namespace monozero::test
