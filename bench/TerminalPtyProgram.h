#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace monozero::bench {

// A program running on a pseudo-terminal of 80x25 that this process holds the other end of:
// what the program sends to its terminal is read here byte for byte, and keys are written as a
// terminal would deliver them. The program is killed and reaped if it is still running when
// this goes.
class TerminalPtyProgram {
  public:
    using Clock = std::chrono::steady_clock;

    // Starts `program` with the terminal type `term` and a UTF-8 locale, and the variables of
    // `environment` ("NAME=value") set. With `tracer` (the path of strace) the program runs
    // under it, so that its write() calls can be counted.
    TerminalPtyProgram(const std::string& program, const std::string& term,
                       const std::string& tracer = {},
                       const std::vector<std::string>& environment = {});
    ~TerminalPtyProgram();

    TerminalPtyProgram(const TerminalPtyProgram&) = delete;
    TerminalPtyProgram& operator=(const TerminalPtyProgram&) = delete;

    pid_t pid() const { return pid_; }
    Clock::time_point started() const { return started_; }

    void send(std::string_view keys) const;

    // From now on, every query for Primary Device Attributes that the program sends is
    // answered at once with `answers`, as a terminal would (the answers to the queries before
    // it included).
    void answerQueriesWith(std::string answers) { answers_ = std::move(answers); }

    // From now on the output reaches this end as over a link of `bytesPerSecond` (0: as fast
    // as it comes) with `roundTrip` of delay, behind a deep buffer (as sshd and TCP are): the
    // program's writes never wait, the bytes arrive here in order at the link's pace, and
    // answers to queries (see answerQueriesWith) travel back with half the delay.
    void setLink(double bytesPerSecond, std::chrono::milliseconds roundTrip) {
        bytesPerSecond_ = bytesPerSecond;
        roundTrip_ = roundTrip;
    }

    // Reads until `text` has arrived since output position `from`; false on timeout or at the
    // end of the output.
    bool readUntil(std::string_view text, std::size_t from = 0,
                   std::chrono::milliseconds limit = std::chrono::seconds{10});
    // Reads until nothing has come for `quiet`; the number of bytes read.
    std::size_t readUntilQuiet(std::chrono::milliseconds quiet = std::chrono::milliseconds{100});
    // Reads whatever comes until `deadline`; the number of bytes read.
    std::size_t readUntilTime(Clock::time_point deadline);

    // Everything the program has sent so far.
    const std::string& output() const { return output_; }

    // When each piece of the output was read, and the output's size after it.
    struct Arrival {
        Clock::time_point at;
        std::size_t outputSize;
    };
    const std::vector<Arrival>& arrivals() const { return arrivals_; }

    // The write() calls the program has made to its terminal so far; -1 when not traced.
    long terminalWrites() const;

    // The CPU time the program has used so far, user and system.
    std::chrono::nanoseconds cpuTime() const;

    // Reads to the end of the output and reaps the program; its largest resident set in KiB.
    long finish();

  private:
    // Waits up to `timeout` for output and appends it; false when none came or the output
    // ended (then ended_ is set).
    bool readSome(std::chrono::milliseconds timeout);

    // Hands on what the link has carried by `now`, and sends the answers due by then; the
    // moment of the next such event, if any.
    std::optional<Clock::time_point> advanceLink(Clock::time_point now);
    void answerQueries(Clock::time_point at);

    struct Piece {
        std::string bytes;
        Clock::time_point arrives;
    };
    struct Answer {
        std::string bytes;
        Clock::time_point due;
    };
    double bytesPerSecond_ = 0;
    std::chrono::milliseconds roundTrip_{0};
    std::deque<Piece> onTheLink_;
    std::deque<Answer> answersOnTheWay_;
    Clock::time_point linkFree_{};

    int terminal_ = -1;
    pid_t pid_ = -1;
    Clock::time_point started_;
    std::string output_;
    std::vector<Arrival> arrivals_;
    std::string answers_;
    std::size_t answeredUpTo_ = 0;
    std::filesystem::path trace_;
    bool ended_ = false;
};

}  // namespace monozero::bench
