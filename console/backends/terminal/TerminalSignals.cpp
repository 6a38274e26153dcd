#include "console/backends/terminal/private/TerminalSignals.h"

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
// Noted and acted on in the main loop, like the ending signals.
constexpr std::array<int, 3> NOTED_SIGNALS{SIGWINCH, SIGTSTP, SIGCONT};
// Whose default action ends the process, besides the ending signals (and the real-time signals,
// which are added by number).
constexpr std::array<int, 17> FATAL_SIGNALS{SIGSEGV,   SIGBUS,  SIGFPE,  SIGILL,  SIGABRT, SIGTRAP,
                                            SIGSYS,    SIGXCPU, SIGXFSZ, SIGUSR1, SIGUSR2, SIGALRM,
                                            SIGVTALRM, SIGPROF, SIGPIPE, SIGIO,   SIGPWR};

// What the handlers may touch: flags, and data fixed before any crash can use it.
volatile std::sig_atomic_t endSignal = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t stopAsked = 0;
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t endAtOnce = 0;
sigset_t handledEndingSignals{};  // the ending signals the handlers note

int terminalFd = -1;
int crashResetFd = -1;
bool modesSaved = false;
termios savedModes{};
bool programModesSaved = false;
termios programModes{};
std::array<char, 256> crashReset{};
volatile std::sig_atomic_t crashResetLength = 0;

struct SavedAction {
    bool saved = false;
    struct sigaction action {};
};
// By signal number.
std::array<SavedAction, NSIG> previousActions{};

// The terminal as the shell had it, as far as a signal handler can put it back.
void resetTerminal() {
    if (terminalFd < 0) {
        return;
    }
    const auto length = static_cast<std::size_t>(crashResetLength);
    if (length > 0 && crashResetFd >= 0) {
        [[maybe_unused]] const auto written = write(crashResetFd, crashReset.data(), length);
    }
    if (modesSaved) {
        tcsetattr(terminalFd, TCSANOW, &savedModes);
    }
}

extern "C" void noteEndingSignal(int signal) {
    if (endAtOnce != 0) {
        resetTerminal();
        _exit(0);
    }
    endSignal = signal;
}

extern "C" void noteMainLoopSignal(int signal) {
    if (signal == SIGWINCH) {
        resized = 1;
    } else if (signal == SIGTSTP) {
        stopAsked = 1;
    } else {
        continued = 1;
    }
}

extern "C" void resetTerminalAndCrash(int signal) {
    resetTerminal();
    // The handler was installed to run once: the signal now takes its default course.
    raise(signal);
}

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    SavedAction& previous = previousActions.at(static_cast<std::size_t>(signal));
    previous.saved = sigaction(signal, &action, &previous.action) == 0;
}

bool isDefault(int signal) {
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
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
    stopAsked = 0;
    continued = 0;

    sigset_t blocked;
    sigemptyset(&blocked);
    sigemptyset(&blockedEnding_);
    for (const int signal : ENDING_SIGNALS) {
        // A signal the caller chose to ignore (nohup) stays ignored; a hang-up still ends the
        // program through the end of its input.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
            continue;
        }
        install(signal, noteEndingSignal, 0);
        sigaddset(&blocked, signal);
        sigaddset(&blockedEnding_, signal);
    }
    for (const int signal : NOTED_SIGNALS) {
        // A shell without job control starts its jobs with the stop signal ignored.
        if (signal == SIGTSTP && !isDefault(signal)) {
            continue;
        }
        install(signal, noteMainLoopSignal, 0);
        sigaddset(&blocked, signal);
    }
    const auto resetOnFatal = [](int signal) {
        if (isDefault(signal)) {
            install(signal, resetTerminalAndCrash, SA_RESETHAND | SA_NODEFER);
        }
    };
    for (const int signal : FATAL_SIGNALS) {
        resetOnFatal(signal);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        resetOnFatal(signal);
    }

    handledEndingSignals = blockedEnding_;
    sigprocmask(SIG_BLOCK, &blocked, &previousMask_);
    waitMask_ = previousMask_;
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&blocked, signal) == 1) {
            sigdelset(&waitMask_, signal);
        }
    }
}

TerminalSignals::~TerminalSignals() {
    for (int signal = 1; signal < NSIG; ++signal) {
        SavedAction& previous = previousActions.at(static_cast<std::size_t>(signal));
        if (previous.saved) {
            sigaction(signal, &previous.action, nullptr);
            previous.saved = false;
        }
    }
    sigset_t mask = previousMask_;
    if (endingHeld_) {
        for (const int signal : ENDING_SIGNALS) {
            if (sigismember(&blockedEnding_, signal) == 1) {
                sigaddset(&mask, signal);
            }
        }
    }
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    crashResetLength = 0;
    crashResetFd = -1;
    terminalFd = -1;
    programModesSaved = false;
    sigemptyset(&handledEndingSignals);
}

void TerminalSignals::setCrashReset(std::string_view bytes, int fd) {
    crashResetLength = 0;
    crashResetFd = fd;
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
        return Wake::Ready;
    }
    return Wake::HungUp;  // POLLHUP, POLLERR or POLLNVAL without input
}

TerminalSignals::Wake TerminalSignals::waitForOutput(int fd) {
    pollfd watched{fd, POLLOUT, 0};
    const int ready = ppoll(&watched, 1, nullptr, &waitMask_);
    if (ready < 0) {
        return errno == EINTR ? Wake::Signalled : Wake::HungUp;
    }
    return (watched.revents & POLLOUT) != 0 ? Wake::Ready : Wake::HungUp;
}

bool TerminalSignals::sleepFor(std::chrono::nanoseconds duration) {
    const timespec limit = timespecOf(duration);
    return ppoll(nullptr, 0, &limit, &waitMask_) < 0 && errno == EINTR;
}

void TerminalSignals::takePendingSignals() {
    // A wait that ends at once: the signals that arrived while blocked are handled in it.
    const timespec now{};
    ppoll(nullptr, 0, &now, &waitMask_);
}

bool TerminalSignals::endRequested() const {
    return endSignal != 0;
}

void TerminalSignals::holdEndingSignals() {
    endingHeld_ = true;
}

bool TerminalSignals::takeResize() {
    if (resized == 0) {
        return false;
    }
    resized = 0;
    return true;
}

bool TerminalSignals::stopRequested() const {
    return stopAsked != 0;
}

bool TerminalSignals::stopTakesEffect() const {
    // A session leader's group is its own and its parent is outside the session; with no other
    // process in the group (the program starts none), the group is orphaned, and the kernel
    // discards a stop there.
    return getsid(0) != getpid();
}

bool TerminalSignals::takeStopRequest() {
    if (stopAsked == 0) {
        return false;
    }
    stopAsked = 0;
    return true;
}

bool TerminalSignals::takeContinued() {
    if (continued == 0) {
        return false;
    }
    continued = 0;
    return true;
}

void TerminalSignals::rememberProgramModes() {
    programModesSaved = tcgetattr(terminalFd, &programModes) == 0;
}

void TerminalSignals::restoreProgramModes() const {
    if (programModesSaved) {
        tcsetattr(terminalFd, TCSANOW, &programModes);
    }
}

void TerminalSignals::stopHere() {
    stopAsked = 0;
    if (modesSaved) {
        tcsetattr(terminalFd, TCSANOW, &savedModes);
    }
    // The default action, once: raised while blocked, it stops the process as soon as it is let
    // through, and the process goes on from there when continued.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &byDefault, &ours);
    raise(SIGTSTP);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigset_t before;
    sigprocmask(SIG_UNBLOCK, &stop, &before);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    restoreProgramModes();
}

void TerminalSignals::restoreTerminalModes() const {
    if (modesSaved) {
        tcsetattr(terminalFd, endRequested() ? TCSANOW : TCSADRAIN, &savedModes);
    }
}

EndAtOnceWhileBusy::EndAtOnceWhileBusy() {
    endAtOnce = 1;
    // One that came before is pending: it ends the program here.
    sigprocmask(SIG_UNBLOCK, &handledEndingSignals, nullptr);
}

EndAtOnceWhileBusy::~EndAtOnceWhileBusy() {
    sigprocmask(SIG_BLOCK, &handledEndingSignals, nullptr);
    endAtOnce = 0;
}

}  // namespace monozero
