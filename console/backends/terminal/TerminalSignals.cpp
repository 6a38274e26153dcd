#include "console/backends/terminal/TerminalSignals.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>

namespace monozero {

namespace {

constexpr std::array<int, 4> ENDING_SIGNALS{SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array<int, 5> CRASH_SIGNALS{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What the handlers may touch: flags, and data fixed before any crash can use it.
volatile std::sig_atomic_t endSignal = 0;
volatile std::sig_atomic_t resized = 0;

int terminalFd = -1;
bool modesSaved = false;
termios savedModes{};
std::array<char, 256> crashReset{};
volatile std::sig_atomic_t crashResetLength = 0;

struct SavedAction {
    int signal = 0;
    struct sigaction action {};
};
std::array<SavedAction, ENDING_SIGNALS.size() + 1 + CRASH_SIGNALS.size()> previousActions{};

extern "C" void noteEndingSignal(int signal) {
    endSignal = signal;
}

extern "C" void noteResize(int) {
    resized = 1;
}

extern "C" void resetTerminalAndCrash(int signal) {
    if (terminalFd >= 0) {
        const auto length = static_cast<std::size_t>(crashResetLength);
        if (length > 0) {
            [[maybe_unused]] const auto written = write(terminalFd, crashReset.data(), length);
        }
        if (modesSaved) {
            tcsetattr(terminalFd, TCSANOW, &savedModes);
        }
    }
    // The handler was installed to run once: the signal now takes its default course.
    raise(signal);
}

void install(std::size_t slot, int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    previousActions[slot].signal = signal;
    sigaction(signal, &action, &previousActions[slot].action);
}

timespec timespecOf(std::chrono::nanoseconds duration) {
    const auto clamped = std::max(duration, std::chrono::nanoseconds{0});
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(clamped);
    return timespec{static_cast<std::time_t>(seconds.count()),
                    static_cast<long>((clamped - seconds).count())};
}

}  // namespace

TerminalSignals::TerminalSignals(int fd) {
    terminalFd = fd;
    modesSaved = tcgetattr(fd, &savedModes) == 0;
    endSignal = 0;
    resized = 0;

    std::size_t slot = 0;
    for (const int signal : ENDING_SIGNALS) {
        // A signal the caller chose to ignore (nohup) stays ignored; a hang-up still ends the
        // program through the end of its input.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
            continue;
        }
        install(slot++, signal, noteEndingSignal, 0);
    }
    install(slot++, SIGWINCH, noteResize, 0);
    for (const int signal : CRASH_SIGNALS) {
        install(slot++, signal, resetTerminalAndCrash, SA_RESETHAND | SA_NODEFER);
    }

    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : ENDING_SIGNALS) {
        sigaddset(&blocked, signal);
    }
    sigaddset(&blocked, SIGWINCH);
    sigprocmask(SIG_BLOCK, &blocked, &previousMask_);
    waitMask_ = previousMask_;
    for (const int signal : ENDING_SIGNALS) {
        sigdelset(&waitMask_, signal);
    }
    sigdelset(&waitMask_, SIGWINCH);
}

TerminalSignals::~TerminalSignals() {
    for (const auto& saved : previousActions) {
        if (saved.signal != 0) {
            sigaction(saved.signal, &saved.action, nullptr);
        }
    }
    sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
    crashResetLength = 0;
    terminalFd = -1;
}

void TerminalSignals::setCrashReset(std::string_view bytes) {
    crashResetLength = 0;
    const std::size_t length = std::min(bytes.size(), crashReset.size() - 1);
    std::copy_n(bytes.begin(), length, crashReset.begin());
    crashResetLength = static_cast<std::sig_atomic_t>(length);
}

TerminalSignals::Wake TerminalSignals::waitForInput(
    int fd, std::optional<std::chrono::milliseconds> timeout) {
    pollfd watched{fd, POLLIN, 0};
    timespec limit{};
    if (timeout) {
        limit = timespecOf(*timeout);
    }
    const int ready = ppoll(&watched, 1, timeout ? &limit : nullptr, &waitMask_);
    if (ready < 0) {
        return errno == EINTR ? Wake::Signalled : Wake::HungUp;
    }
    if (ready == 0) {
        return Wake::TimedOut;
    }
    if ((watched.revents & POLLIN) != 0) {
        return Wake::InputReady;
    }
    return Wake::HungUp;  // POLLHUP, POLLERR or POLLNVAL without input
}

bool TerminalSignals::sleepFor(std::chrono::nanoseconds duration) {
    const timespec limit = timespecOf(duration);
    return ppoll(nullptr, 0, &limit, &waitMask_) < 0 && errno == EINTR;
}

void TerminalSignals::takePendingSignals() {
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) != 0) {
        return;
    }
    bool any = sigismember(&pending, SIGWINCH) == 1;
    for (const int signal : ENDING_SIGNALS) {
        any = any || sigismember(&pending, signal) == 1;
    }
    if (any) {
        const timespec now{};
        ppoll(nullptr, 0, &now, &waitMask_);
    }
}

bool TerminalSignals::endRequested() const {
    return endSignal != 0;
}

bool TerminalSignals::takeResize() {
    if (resized == 0) {
        return false;
    }
    resized = 0;
    return true;
}

void TerminalSignals::restoreTerminalModes() const {
    if (modesSaved) {
        tcsetattr(terminalFd, TCSADRAIN, &savedModes);
    }
}

}  // namespace monozero
