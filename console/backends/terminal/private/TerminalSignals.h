#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <optional>
#include <string_view>

namespace monozero {

// All the terminal back end does with signals and with the terminal's modes, in one place.
//
// The handlers only note what arrived. The signals that end the program from outside (SIGTERM,
// SIGHUP, SIGINT, SIGQUIT), the stop and continue signals and the resize signal are blocked
// except while the back end waits, so that a wait always wakes for them and no signal slips in
// between a check and the wait. Every other signal whose default action ends the process (the
// crashes, SIGUSR1, SIGALRM, the real-time signals and the rest) writes a fixed reset string to
// the terminal, puts back its saved modes and then takes its default course; one that was
// ignored or handled at start is left as it was.
//
// Only one may exist at a time; it must be made before the curses library starts, so that the
// library leaves these signals alone.
class TerminalSignals {
  public:
    // Saves the modes of the terminal `terminalFd` and installs the handlers.
    explicit TerminalSignals(int terminalFd);
    // Puts back the handlers and the signal mask that were there before, the ending signals
    // excepted after holdEndingSignals().
    ~TerminalSignals();

    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // The bytes a crash writes to the terminal before anything else (at most 255 are kept), and
    // the descriptor it writes them to (one that does not block, so that a stalled terminal
    // cannot hold the crash).
    void setCrashReset(std::string_view bytes, int fd);
    // Notes the terminal's modes as the program set them, for the return from a stop.
    void rememberProgramModes();

    // Ready: the descriptor waited for has input to read, or room for output.
    enum class Wake : std::uint8_t { Ready, TimedOut, Signalled, HungUp };

    // Sleeps in the kernel until `fd` has input, the timeout (none: forever) has passed or one
    // of the handled signals arrives.
    Wake waitForInput(int fd, std::optional<std::chrono::milliseconds> timeout);
    // Sleeps in the kernel until `fd` takes output or one of the handled signals arrives.
    Wake waitForOutput(int fd);
    // Sleeps for `duration` or until a handled signal arrives; true when one arrived.
    bool sleepFor(std::chrono::nanoseconds duration);
    // Lets signals that arrived while blocked be handled now, without waiting.
    void takePendingSignals();

    // A signal from outside asked the program to end.
    bool endRequested() const;
    // The program is on its way out, asked to or with its terminal gone: the ending signals stay
    // blocked from now on, past destruction, so that one more (the hang-up that follows a closed
    // terminal, a HUP just after a TERM) waits, pending, for the exit instead of cutting the
    // ending short with the signal's default action.
    void holdEndingSignals();
    // True once for each run of resizes since the last call.
    bool takeResize();
    // A stop request (SIGTSTP) came and has not been taken yet.
    bool stopRequested() const;
    // True once for each stop request since the last call (or the last stopHere()).
    bool takeStopRequest();
    // False where the kernel would discard a stop: the program leads its own session, so its
    // process group has no parent in the session outside it.
    bool stopTakesEffect() const;
    // True once for each continue (SIGCONT) since the last call, whoever stopped the program.
    bool takeContinued();
    // Takes the stop request and stops the process as SIGTSTP by default does, the terminal's
    // modes as they were at start while it is stopped; returns once it is continued, or at once
    // where the kernel discarded the stop after all.
    void stopHere();
    // After any stop: the program's modes again (whoever stopped it, the shell may have set its
    // own meanwhile).
    void restoreProgramModes() const;

    // Puts back the terminal modes saved at construction: at once once an end was asked for
    // (the terminal may be stalled), otherwise after the output sent so far.
    void restoreTerminalModes() const;

  private:
    sigset_t waitMask_{};
    sigset_t previousMask_{};
    sigset_t blockedEnding_{};  // the ending signals this blocks
    bool endingHeld_ = false;
};

// While one lives, an ending signal ends the program at once instead of waiting to be noted:
// the terminal is put back as after a crash (the reset bytes, then the saved modes) and the
// status is 0, that of an orderly end. For work that does not wait but can take a while (a
// picture at a large cell size), so that no ending signal waits for it. Without a
// TerminalSignals it does nothing.
class EndAtOnceWhileBusy {
  public:
    EndAtOnceWhileBusy();
    ~EndAtOnceWhileBusy();
    EndAtOnceWhileBusy(const EndAtOnceWhileBusy&) = delete;
    EndAtOnceWhileBusy& operator=(const EndAtOnceWhileBusy&) = delete;
};

}  // namespace monozero
