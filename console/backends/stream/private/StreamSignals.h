#pragma once

#include <poll.h>

#include <array>
#include <chrono>
#include <csignal>

namespace monozero {

// The signals of stream mode. SIGINT (which a terminal in its ordinary mode sends for Ctrl+C)
// becomes the Ctrl+C key; SIGTERM, SIGHUP and SIGQUIT ask the program to end quietly, as a
// closed display does, so that none of them can end it with a status other than 0.
//
// For its lifetime these signals are caught, and held blocked except while wait() sleeps, so
// that none can slip in between a look at the flags and the wait. A signal that comes while the
// program is busy stays pending and is taken by the next wait, also when that wait finds its
// descriptor ready at once. A signal ignored at start stays ignored, as for a job started in
// the background or under nohup.
class StreamSignals {
  public:
    StreamSignals();
    // Puts back the dispositions and the signal mask; a signal still pending is dropped.
    ~StreamSignals();
    StreamSignals(const StreamSignals&) = delete;
    StreamSignals& operator=(const StreamSignals&) = delete;

    // poll() on `ready` with the signals let through for the wait only, then takes every signal
    // still pending. Blocks when `block` is true, returns at once otherwise. The result and
    // errno are poll's: -1 with EINTR when a signal cut the wait short.
    int wait(pollfd& ready, bool block);
    // Sleeps for `duration` with the signals let through, then takes every signal pending.
    void sleep(std::chrono::milliseconds duration);

    // True once for each time the interrupt came (several close together count once). Takes a
    // pending interrupt first, so that it is seen before the next key whatever the input holds.
    bool takeInterrupt();
    // True once SIGTERM, SIGHUP or SIGQUIT has come.
    bool endRequested() const;

  private:
    void takePending();

    static constexpr std::array<int, 4> HANDLED{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

    std::array<bool, HANDLED.size()> caught_{};
    std::array<struct sigaction, HANDLED.size()> previousActions_{};
    sigset_t caughtSet_{};
    sigset_t previousMask_{};
    sigset_t waitMask_{};
};

}  // namespace monozero
