#pragma once

#include <poll.h>

#include <csignal>

namespace monozero {

// Turns the interrupt signal into the Ctrl+C key. Where the keyboard is a terminal in its
// ordinary mode, Ctrl+C never arrives as a byte: the terminal sends SIGINT instead, which would
// kill the program with a status other than 0. For its lifetime SIGINT is caught, and held
// blocked except while waitForInput waits, so that a signal cannot slip in between a look at
// the flag and the wait. A SIGINT that was ignored at start stays ignored, as for a job started
// in the background.
class InterruptKey {
  public:
    InterruptKey();
    ~InterruptKey();
    InterruptKey(const InterruptKey&) = delete;
    InterruptKey& operator=(const InterruptKey&) = delete;

    // poll() on `ready`, with SIGINT let through for the wait only; blocks when `wait` is true,
    // returns at once otherwise. The result and errno are poll's: -1 with EINTR when the
    // interrupt cut the wait short.
    int waitForInput(pollfd& ready, bool wait) const;

    // True once for each time the interrupt came (several close together count once).
    bool take();

  private:
    bool caught_ = false;
    struct sigaction previousAction_ {};
    sigset_t previousMask_{};
    sigset_t waitMask_{};
};

}  // namespace monozero
