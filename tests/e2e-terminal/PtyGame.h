#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace monozero::test {

// A terminal's size in pixels, as TIOCGWINSZ reports it.
struct PixelSize {
    int width = 0;
    int height = 0;
};

// The real program on an 80x25 pseudo-terminal whose far side the test holds, leading a session
// of its own as in a terminal window. Closing the far side is the terminal going away.
class PtyGame {
  public:
    using Clock = std::chrono::steady_clock;
    // Environment settings beside TERM=xterm-256color and a UTF-8 locale; a null value unsets.
    using Settings = std::vector<std::pair<const char*, const char*>>;

    // `pixels`: none by default.
    explicit PtyGame(const Settings& settings = {}, PixelSize pixels = PixelSize{0, 0});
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

    std::size_t outputSize() const { return output_.size(); }
    const std::vector<Clock::time_point>& arrivals() const { return arrivals_; }

    void closeTerminal();
    // The wait status once the program has ended, within `limit`.
    std::optional<int> waitForExit(Clock::duration limit = std::chrono::seconds(5));

  private:
    bool readSome(Clock::time_point deadline);

    int terminal_ = -1;
    pid_t pid_ = -1;
    std::string output_;
    std::vector<Clock::time_point> arrivals_;
    std::optional<int> status_;
};

}  // namespace monozero::test
