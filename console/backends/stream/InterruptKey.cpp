/*
 * Holds SIGINT blocked in the calling thread and lets it through only inside ppoll, where the
 * handler sets a flag that take later reads and clears.
 */
#include "console/backends/stream/InterruptKey.h"

#include <pthread.h>

#include <ctime>

namespace monozero {

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void noteInterrupt(int) {
    interrupted = 1;
}

sigset_t interruptOnly() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    return set;
}

}  // namespace

InterruptKey::InterruptKey() {
    const sigset_t interrupt = interruptOnly();
    // Blocking comes before the handler is installed, and the old mask is kept both for the
    // destructor and as the base of the wait mask.
    pthread_sigmask(SIG_BLOCK, &interrupt, &previousMask_);
    waitMask_ = previousMask_;
    sigdelset(&waitMask_, SIGINT);

    struct sigaction catchIt {};
    catchIt.sa_handler = noteInterrupt;
    sigemptyset(&catchIt.sa_mask);
    if (sigaction(SIGINT, &catchIt, &previousAction_) != 0) {
        waitMask_ = previousMask_;
        return;
    }
    // The old action is known only after replacing it, so an ignored SIGINT is put back here and
    // caught_ stays false.
    if (previousAction_.sa_handler == SIG_IGN) {
        sigaction(SIGINT, &previousAction_, nullptr);
        waitMask_ = previousMask_;
        return;
    }
    caught_ = true;
    interrupted = 0;
}

InterruptKey::~InterruptKey() {
    if (caught_) {
        // An interrupt still pending would reach the old disposition, and by default kill the
        // program as it ends; it has nothing more to stop.
        const sigset_t interrupt = interruptOnly();
        const timespec noWait{0, 0};
        while (sigtimedwait(&interrupt, nullptr, &noWait) == SIGINT) {
        }
        sigaction(SIGINT, &previousAction_, nullptr);
    }
    // Restored last, once the old action is back, and even when nothing was caught, because the
    // constructor blocks SIGINT in every case.
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

int InterruptKey::waitForInput(pollfd& ready, bool wait) const {
    const timespec noWait{0, 0};
    return ppoll(&ready, 1, wait ? nullptr : &noWait, &waitMask_);
}

bool InterruptKey::take() {
    if (interrupted == 0) {
        return false;
    }
    interrupted = 0;
    return true;
}

}  // namespace monozero
