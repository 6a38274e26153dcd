#include "console/backends/stream/private/StreamSignals.h"

#include <pthread.h>

#include <cerrno>
#include <ctime>

namespace monozero {

namespace {

volatile std::sig_atomic_t interrupted = 0;
volatile std::sig_atomic_t endAsked = 0;

extern "C" void noteSignal(int signal) {
    if (signal == SIGINT) {
        interrupted = 1;
    } else {
        endAsked = 1;
    }
}

}  // namespace

StreamSignals::StreamSignals() {
    interrupted = 0;
    endAsked = 0;
    sigemptyset(&caughtSet_);
    for (std::size_t i = 0; i < HANDLED.size(); ++i) {
        struct sigaction current {};
        // A null new action only queries. A signal skipped here stays out of caughtSet_, so it is
        // neither blocked, collected nor restored later.
        if (sigaction(HANDLED[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction catchIt {};
        catchIt.sa_handler = noteSignal;
        sigemptyset(&catchIt.sa_mask);
        if (sigaction(HANDLED[i], &catchIt, &previousActions_[i]) == 0) {
            caught_[i] = true;
            sigaddset(&caughtSet_, HANDLED[i]);
        }
    }
    pthread_sigmask(SIG_BLOCK, &caughtSet_, &previousMask_);
    waitMask_ = previousMask_;
    // Only the caught signals are opened; others that the caller had blocked stay blocked during a
    // wait.
    for (std::size_t i = 0; i < HANDLED.size(); ++i) {
        if (caught_[i]) {
            sigdelset(&waitMask_, HANDLED[i]);
        }
    }
}

StreamSignals::~StreamSignals() {
    // A signal still pending would reach the old disposition, and by default kill the program
    // as it ends; it has nothing more to stop.
    const timespec noWait{0, 0};
    while (sigtimedwait(&caughtSet_, nullptr, &noWait) > 0) {
    }
    for (std::size_t i = 0; i < HANDLED.size(); ++i) {
        if (caught_[i]) {
            sigaction(HANDLED[i], &previousActions_[i], nullptr);
        }
    }
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

int StreamSignals::wait(pollfd& ready, bool block) {
    const timespec noWait{0, 0};
    const int result = ppoll(&ready, 1, block ? nullptr : &noWait, &waitMask_);
    const int pollError = errno;
    // When the descriptor is ready at once, the kernel returns without delivering a signal
    // that is pending; take it here instead. (Looking sets errno; the caller reads ppoll's.)
    takePending();
    errno = pollError;
    return result;
}

void StreamSignals::sleep(std::chrono::milliseconds duration) {
    // 1500 ms becomes 1 s and 500,000,000 ns, as the nanoseconds must stay below one second. A
    // signal ends the sleep early, and the rest is not slept.
    const timespec length{static_cast<std::time_t>(duration.count() / 1000),
                          static_cast<long>(duration.count() % 1000) * 1'000'000};
    ppoll(nullptr, 0, &length, &waitMask_);
    takePending();
}

void StreamSignals::takePending() {
    const timespec noWait{0, 0};
    for (int signal; (signal = sigtimedwait(&caughtSet_, nullptr, &noWait)) > 0;) {
        noteSignal(signal);
    }
}

bool StreamSignals::takeInterrupt() {
    takePending();
    if (interrupted == 0) {
        return false;
    }
    interrupted = 0;
    return true;
}

// Unlike the interrupt, this flag is not cleared by reading it.
bool StreamSignals::endRequested() const {
    return endAsked != 0;
}

}  // namespace monozero
