#include "console/backends/terminal/TerminalPlatform.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "console/backends/terminal/cells/CellDiff.h"
#include "console/backends/terminal/cells/TerminalText.h"
#include "console/backends/terminal/keys/KeyDecoder.h"
#include "console/backends/terminal/private/TerminalDisplay.h"
#include "console/backends/terminal/private/TerminalSignals.h"
#include "console/platform/FramePacer.h"
#include "console/platform/LocalTime.h"
#include "console/platform/NonBlockingTerminal.h"

namespace monozero {

namespace {

// How long an Esc waits for the rest of a sequence before it counts as the Esc key. Over a slow
// remote link the bytes of one key can arrive tens of milliseconds apart; 100 ms, the wait that
// vim's defaults choose for terminals, lets them join up while a lone Esc still feels immediate.
constexpr std::chrono::milliseconds ESC_WAIT{100};
// How long a begun answer of the terminal waits for its rest while answers are expected: over a
// slow link an answer can arrive in pieces well apart, and its rest must not be typed. A lone
// Esc still waits ESC_WAIT only.
constexpr std::chrono::milliseconds ANSWER_REST_WAIT{500};

// A terminal that keeps reporting input without delivering any has reached its end (a tty
// reads 0 bytes at end of file and after a hang-up).
constexpr int EMPTY_WAKES_AT_END = 3;

class TerminalPlatform final : public Platform {
  public:
    TerminalPlatform()
        : signals_(STDIN_FILENO),
          display_(stdin, stdout, [this](int fd) { return awaitWritable(fd); }) {
        signals_.setCrashReset(display_.crashReset(), display_.crashResetFd());
        signals_.rememberProgramModes();
        pacer_.setReducedMotion(reducedMotionAsked());
    }

    ~TerminalPlatform() override {
        if (closed()) {
            signals_.holdEndingSignals();
        }
        if (!ended_) {
            readLastAnswers();
            display_.close();
            signals_.restoreTerminalModes();
        }
    }

    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    void present(const Screen& screen, const CursorView& cursor) override {
        if (ended_) {
            return;
        }
        pacer_.presenting(Clock::now());
        takeSignals();
        if (closed()) {
            return;
        }
        // A terminal still drawing earlier pictures gets the newest one once it has caught up
        // (see pause), or before the next key wait.
        if (!pacer_.mayShowChange() || display_.behind()) {
            withheld_ = WithheldFrame{screen, cursor};
            return;
        }
        withheld_.reset();
        showNow(screen, cursor);
        if (stopping()) {
            takeSignals();  // the frame gave up waiting for the terminal to let the stop come first
        }
        // The game goes on only where it can be seen, and from then on at its own pace.
        if (display_.tooSmall()) {
            while (display_.tooSmall() && !closed()) {
                awaitInput();
                takeKeysWhileTooSmall();
            }
            pacer_.breakRun();
            pacer_.presenting(Clock::now());
        }
    }

    KeyEvent readKey() override {
        showWithheldFrame();
        pacer_.breakRun();
        for (;;) {
            if (display_.tooSmall()) {
                takeKeysWhileTooSmall();
            }
            if (closed()) {
                return KeyEvent{KeyEvent::Kind::Closed, {}};
            }
            if (!display_.tooSmall()) {
                if (const auto key = decoder_.takeKey()) {
                    return KeyEvent::pressed(*key);
                }
            }
            awaitInput();
        }
    }

    bool keyWaiting() override {
        if (decoder_.hasKey() || decoder_.awaitingMore()) {
            return true;
        }
        takeSignals();
        if (!closed() && signals_.waitForInput(display_.inputFd(), std::chrono::milliseconds{0}) ==
                             TerminalSignals::Wake::Ready) {
            readTerminalInput();
        }
        return decoder_.hasKey() || decoder_.awaitingMore();
    }

    void discardWaitingKeys() override {
        display_.discardInput();
        decoder_.reset();
    }

    // The bell is a sound, not a count: the bells of a burst of keys (a paste into a full line)
    // ring once, with the picture that follows them.
    void bell() override { bellPending_ = true; }

    TimeOfDay timeOfDay() override { return localTimeOfDay(); }

    bool isConsole() override { return true; }

    void pause(std::chrono::milliseconds duration) override {
        const auto deadline = pacer_.holdEnds(duration, Clock::now());
        while (!closed()) {
            const auto left = deadline - Clock::now();
            if (left <= Clock::duration::zero()) {
                return;
            }
            if (withheld_ && !pacer_.reducedMotion()) {
                awaitCatchingUp(std::chrono::ceil<std::chrono::milliseconds>(left));
            } else if (signals_.sleepFor(left)) {
                takeSignals();
            }
        }
    }

    void programEnded(const Screen& screen, StopKind how) override {
        if (ended_) {
            return;
        }
        ringPendingBell();  // leaves with the closing output
        ended_ = true;
        readLastAnswers();
        display_.close();
        signals_.restoreTerminalModes();
        if (how != StopKind::Closed) {
            display_.leaveText(closingText(screen, display_.rendering()));
            // Said once, below what the game leaves, where the user reads it after the game.
            if (const std::string_view hint = display_.fontHint(); !hint.empty()) {
                std::fwrite(hint.data(), 1, hint.size(), stderr);
                std::fflush(stderr);
            }
        }
    }

  private:
    using Clock = FramePacer::Clock;

    bool closed() const { return closed_ || signals_.endRequested(); }
    // A stop that can take effect is waiting: a stalled terminal must not hold it.
    bool stopping() const { return signals_.stopRequested() && signals_.stopTakesEffect(); }
    bool giveUpOutput() const { return closed() || stopping(); }

    // Keys typed at the request to enlarge the terminal are meant for that request, not for
    // the game: Ctrl+C, Esc or q ends the program quietly, anything else is thrown away.
    void takeKeysWhileTooSmall() {
        while (const auto key = decoder_.takeKey()) {
            if (*key == Key::character(CTRL_C) || *key == Key::character(ESCAPE) ||
                *key == Key::character('q') || *key == Key::character('Q')) {
                closed_ = true;
            }
        }
    }

    // Acts on the signals that arrived: a stop request gives the terminal back and stops, where
    // the stop can take effect at all; after any stop, and after a resize, the size is read again
    // and everything drawn again.
    void takeSignals() {
        signals_.takePendingSignals();
        // A stop request that comes while the drawing here waits for the terminal is taken too.
        do {
            bool gaveBack = false;
            if (stopping() && !closed()) {
                // Noted until the stop, so that a stalled terminal is not waited for meanwhile.
                display_.suspend();
                signals_.stopHere();
                signals_.takePendingSignals();
                gaveBack = true;  // taken again even where the kernel discarded the stop after all
            }
            signals_.takeStopRequest();  // one that cannot take effect is dropped, as the kernel's
            const bool continued = signals_.takeContinued();
            const bool resized = signals_.takeResize();
            if (closed()) {
                return;
            }
            if (continued || gaveBack) {
                signals_.restoreProgramModes();
                display_.resume();
            } else if (resized) {
                display_.resized();
            }
        } while (stopping() && !closed());
    }

    // While the terminal takes no output: waits for it, but gives up once the program is asked
    // to end or to stop, or the terminal is gone, so that a stalled terminal cannot hold the
    // program. What the frame had left to send is dropped; after a stop all is drawn again.
    bool awaitWritable(int fd) {
        for (;;) {
            if (giveUpOutput()) {
                return false;
            }
            switch (signals_.waitForOutput(fd)) {
                case TerminalSignals::Wake::Ready:
                    // A terminal nearly full reports room that the write just found it cannot
                    // take: a little later, without spinning.
                    signals_.sleepFor(RETRY_WHEN_FULL);
                    return !giveUpOutput();
                case TerminalSignals::Wake::HungUp:
                    closed_ = true;
                    return false;
                case TerminalSignals::Wake::Signalled:
                case TerminalSignals::Wake::TimedOut:
                    break;  // a resize is taken after the frame
            }
        }
    }

    // Draws a frame: the graphics screen once the terminal has said whether it shows pictures,
    // and a pending bell leaves with it.
    void showNow(const Screen& screen, const CursorView& cursor) {
        if (screen.mode() == Screen::Mode::Graphics) {
            awaitPictureAnswers();
        }
        ringPendingBell();
        display_.show(screen, cursor);
    }

    // Reads what the terminal sent; its answers may change how a crash must restore it.
    int readTerminalInput() {
        const int count = display_.readInput(decoder_);
        if (display_.takeCrashResetChange()) {
            signals_.setCrashReset(display_.crashReset(), display_.crashResetFd());
        }
        return count;
    }

    // Reads the input that woke a wait for it: a terminal that keeps waking it with nothing to
    // read has reached its end.
    void readWakingInput() {
        if (readTerminalInput() > 0) {
            emptyWakes_ = 0;
        } else if (++emptyWakes_ >= EMPTY_WAKES_AT_END) {
            closed_ = true;
        }
    }

    // Under reduced motion the last picture held back is shown before the program waits.
    void showWithheldFrame() {
        if (withheld_ && !closed()) {
            showNow(withheld_->screen, withheld_->cursor);
        }
        withheld_.reset();
    }

    // A frame held back for a terminal behind goes as soon as the terminal's answers say it
    // has caught up, within `limit`.
    void awaitCatchingUp(std::chrono::milliseconds limit) {
        switch (signals_.waitForInput(display_.inputFd(),
                                      std::max(limit, std::chrono::milliseconds{1}))) {
            case TerminalSignals::Wake::Ready:
                readWakingInput();
                break;
            case TerminalSignals::Wake::Signalled:
                takeSignals();
                break;
            case TerminalSignals::Wake::TimedOut:
                break;
            case TerminalSignals::Wake::HungUp:
                closed_ = true;
                return;
        }
        if (withheld_ && !display_.behind()) {
            showWithheldFrame();
        }
    }

    // The graphics screen waits, once, for the terminal to say whether it shows pictures; the
    // questions went out with the first frame, so the answers are usually in long before.
    void awaitPictureAnswers() {
        while (display_.awaitingAnswers() && !closed()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                display_.answersDue() - std::chrono::steady_clock::now());
            switch (signals_.waitForInput(display_.inputFd(),
                                          std::max(left, std::chrono::milliseconds{1}))) {
                case TerminalSignals::Wake::Ready:
                    if (readTerminalInput() == 0) {
                        return;
                    }
                    break;
                case TerminalSignals::Wake::Signalled:
                    takeSignals();
                    break;
                case TerminalSignals::Wake::TimedOut:
                    break;
                case TerminalSignals::Wake::HungUp:
                    closed_ = true;
                    return;
            }
        }
    }

    // Before the terminal is given back: the answers to the last questions asked, still on their
    // way, are read here (for at most their lifetime), or the shell would read them as typed.
    // Not where the terminal is gone or the program is asked from outside to end at once.
    void readLastAnswers() {
        display_.stopAskingAboutPictures();
        while (!closed() && display_.answersOutstanding()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                display_.lastAnswerDue() - std::chrono::steady_clock::now());
            switch (signals_.waitForInput(display_.inputFd(),
                                          std::max(left, std::chrono::milliseconds{1}))) {
                case TerminalSignals::Wake::Ready:
                    if (readTerminalInput() == 0) {
                        return;
                    }
                    break;
                case TerminalSignals::Wake::Signalled:
                case TerminalSignals::Wake::TimedOut:
                    break;  // an ending signal ends the wait; a resize is no longer drawn
                case TerminalSignals::Wake::HungUp:
                    return;
            }
        }
    }

    void ringPendingBell() {
        if (bellPending_) {
            bellPending_ = false;
            display_.bell();
        }
    }

    // Sleeps until input or a signal (or, with an escape sequence begun, until it had time to
    // arrive whole), and deals with what woke it.
    void awaitInput() {
        std::optional<std::chrono::milliseconds> timeout;
        if (decoder_.awaitingReplyRest()) {
            timeout = ANSWER_REST_WAIT;
        } else if (decoder_.awaitingMore()) {
            timeout = ESC_WAIT;
        }
        if (bellPending_) {
            ringPendingBell();
            display_.sendPending();
        }
        switch (signals_.waitForInput(display_.inputFd(), timeout)) {
            case TerminalSignals::Wake::Ready:
                readWakingInput();
                return;
            case TerminalSignals::Wake::TimedOut:
                decoder_.inputPaused();
                return;
            case TerminalSignals::Wake::Signalled:
                takeSignals();
                return;
            case TerminalSignals::Wake::HungUp:
                closed_ = true;
                return;
        }
    }

    TerminalSignals signals_;  // first: its handlers must be in place before curses starts
    bool closed_ = false;      // before the display, which may wait for output as it starts
    TerminalDisplay display_;
    KeyDecoder decoder_;
    FramePacer pacer_;
    struct WithheldFrame {
        Screen screen;
        CursorView cursor;
    };
    std::optional<WithheldFrame> withheld_;
    bool ended_ = false;
    bool bellPending_ = false;
    int emptyWakes_ = 0;
};

}  // namespace

std::unique_ptr<Platform> openTerminalPlatform() {
    try {
        return std::make_unique<TerminalPlatform>();
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

}  // namespace monozero
