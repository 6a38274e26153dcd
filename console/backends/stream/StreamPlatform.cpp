#include "console/backends/stream/StreamPlatform.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <vector>

#include "console/backends/stream/private/Snapshot.h"
#include "console/backends/stream/private/StreamSignals.h"
#include "console/backends/stream/private/Transcript.h"
#include "console/backends/stream/private/Utf8KeyDecoder.h"
#include "console/platform/LocalTime.h"
#include "console/platform/NonBlockingTerminal.h"

namespace monozero {

// Keeps SIGPIPE ignored for its lifetime and puts the previous disposition back after.
class StreamPlatform::IgnoredSigpipe {
  public:
    IgnoredSigpipe() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        installed_ = sigaction(SIGPIPE, &ignore, &previous_) == 0;
    }
    ~IgnoredSigpipe() {
        if (installed_) {
            sigaction(SIGPIPE, &previous_, nullptr);
        }
    }
    IgnoredSigpipe(const IgnoredSigpipe&) = delete;
    IgnoredSigpipe& operator=(const IgnoredSigpipe&) = delete;

  private:
    struct sigaction previous_ {};
    bool installed_ = false;
};

namespace {

// The errno that makes `fd` unusable for output before anything is written (a descriptor that
// is not open), or 0. Asked first, before this process opens anything that could take its place.
int unusableOutputError(int fd) {
    return fcntl(fd, F_GETFL) < 0 ? errno : 0;
}

}  // namespace

StreamPlatform::StreamPlatform(int inputFd, int outputFd, StreamOutput output)
    : input_(inputFd),
      outputError_(unusableOutputError(outputFd)),
      output_(openNonBlockingTerminal(outputFd)),
      outputIsStandard_(outputFd == STDOUT_FILENO),
      outputIsTerminal_(isatty(outputFd) == 1),
      ignoredSigpipe_(std::make_unique<IgnoredSigpipe>()),
      signals_(std::make_unique<StreamSignals>()),
      decoder_(std::make_unique<Utf8KeyDecoder>()) {
    // A terminal is written through a description of its own, which never blocks; anything
    // else as it is (a pipe that reports room takes a chunk without blocking).
    ownOutput_ = output_ >= 0;
    if (!ownOutput_) {
        output_ = outputFd;
    }
    if (output == StreamOutput::Transcript) {
        transcript_ = std::make_unique<Transcript>(isatty(inputFd) == 1);
    }
    outputClosed_ = outputError_ != 0;
}

StreamPlatform::~StreamPlatform() {
    if (ownOutput_) {
        close(output_);
    }
}

void StreamPlatform::present(const Screen& screen, const CursorView& cursor) {
    // Snapshots come only at the fixed moments; between them the output stays quiet.
    (void)screen;
    (void)cursor;
}

void StreamPlatform::answerAwaited(const Screen& screen) {
    if (!transcript_) {
        writeSnapshot(screen);
    }
}

void StreamPlatform::narrate(const AccountEntry& entry) {
    if (transcript_) {
        writeAll(transcript_->textOf(entry));
    }
}

void StreamPlatform::programEnding(const Screen& screen, StopKind how) {
    (void)how;
    if (transcript_) {
        writeAll(transcript_->end());
    } else {
        writeSnapshot(screen);
    }
}

KeyEvent StreamPlatform::readKey() {
    if (!keys_.empty() && signals_->takeInterrupt()) {
        // Behind the keys read before it came, which are few: the input is read a block at a
        // time, so even an endless input cannot delay it.
        keys_.push_back(Key::character(CTRL_C));
    }
    while (keys_.empty() && !inputEnded_ && !outputClosed_ && !signals_->endRequested()) {
        readInput(true);
    }
    // An end asked for drops the keys still queued: an input without end cannot delay it.
    if (outputClosed_ || signals_->endRequested()) {
        return KeyEvent{KeyEvent::Kind::Closed, {}};
    }
    if (keys_.empty()) {
        return KeyEvent{KeyEvent::Kind::InputEnded, {}};
    }
    const Key key = keys_.front();
    keys_.pop_front();
    return KeyEvent::pressed(key);
}

bool StreamPlatform::keyWaiting() {
    if (keys_.empty() && !inputEnded_) {
        readInput(false);
    }
    return !keys_.empty();
}

void StreamPlatform::discardWaitingKeys() {
    keys_.clear();
}

void StreamPlatform::readInput(bool wait) {
    if (signals_->endRequested()) {
        return;  // nothing more is read once the program is to end: the keys read are the last
    }
    pollfd ready{input_, POLLIN, 0};
    const int readyCount = signals_->wait(ready, wait);
    if (readyCount > 0) {
        readAvailable();
    } else if (readyCount < 0 && errno != EINTR) {
        inputEnded_ = true;
    }
    if (signals_->takeInterrupt()) {
        // What came before the interrupt is typed before it.
        if (readyCount <= 0 && !inputEnded_ && signals_->wait(ready, false) > 0) {
            readAvailable();
        }
        keys_.push_back(Key::character(CTRL_C));
    }
}

void StreamPlatform::readAvailable() {
    std::array<std::uint8_t, 4096> buffer{};
    const ssize_t count = read(input_, buffer.data(), buffer.size());
    if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
        return;
    }
    if (count <= 0) {
        inputEnded_ = true;
        decoder_->reset();
        return;
    }
    std::vector<Key> decoded;
    decoder_->decode(std::span(buffer.data(), static_cast<std::size_t>(count)), decoded);
    keys_.insert(keys_.end(), decoded.begin(), decoded.end());
}

TimeOfDay StreamPlatform::timeOfDay() {
    return localTimeOfDay();
}

void StreamPlatform::pause(std::chrono::milliseconds duration) {
    // A script is not watched as it runs: nothing to wait for.
    (void)duration;
}

void StreamPlatform::writeSnapshot(const Screen& screen) {
    writeAll(snapshotText(screen));
}

void StreamPlatform::writeAll(std::string_view text) {
    while (!text.empty() && !outputClosed_) {
        pollfd ready{output_, POLLOUT, 0};
        const int readyCount = signals_->wait(ready, false);
        if (readyCount < 0 && errno != EINTR) {
            outputFailed(errno);
            return;
        }
        if (readyCount <= 0) {
            // The reader is not reading. Once the program has been asked to end, nothing more
            // is shown; until then it waits for the reader, or for that request.
            if (signals_->endRequested()) {
                return;
            }
            if (signals_->wait(ready, true) < 0 && errno != EINTR) {
                outputFailed(errno);
                return;
            }
            continue;
        }
        // A pipe that reports room takes this much without blocking.
        const std::size_t chunk = std::min<std::size_t>(text.size(), PIPE_BUF);
        const ssize_t written = write(output_, text.data(), chunk);
        if (written >= 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A terminal nearly full reports room it cannot take: try again a little later.
            if (signals_->endRequested()) {
                return;
            }
            signals_->sleep(RETRY_WHEN_FULL);
        } else if (errno == EPIPE || (outputIsTerminal_ && errno == EIO)) {
            outputClosed_ = true;  // the reader went away, or the terminal hung up
            return;
        } else if (errno != EINTR) {
            outputFailed(errno);
            return;
        }
    }
}

void StreamPlatform::outputFailed(int error) {
    outputError_ = error;
    outputClosed_ = true;
}

std::optional<std::string> StreamPlatform::outputFailure() const {
    if (outputError_ == 0) {
        return std::nullopt;
    }
    return std::string("cannot write ") +
           (transcript_ ? "the transcript" : "the screen's snapshots") +
           (outputIsStandard_ ? " to standard output: " : ": ") + std::strerror(outputError_);
}

std::unique_ptr<StreamPlatform> openStreamPlatform(StreamOutput output) {
    return std::make_unique<StreamPlatform>(STDIN_FILENO, STDOUT_FILENO, output);
}

}  // namespace monozero
