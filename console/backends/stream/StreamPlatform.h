#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/platform/Platform.h"

namespace monozero {

class StreamSignals;
class Transcript;
class Utf8KeyDecoder;

// What stream mode writes: snapshots of the screen, or the transcript of what the game says.
enum class StreamOutput : std::uint8_t { Snapshots, Transcript };

// The platform of piped input and output, for scripts and screen readers.
//
// Keys are decoded from the input stream (see Utf8KeyDecoder); reading blocks in the kernel.
// The output receives nothing but snapshots of the screen (see snapshotText): one each time an
// answer is awaited and one as the program ends; or, asked for, only the transcript of the
// account of what the program says (see Transcript). There is no bell and no pause, and the
// console is never the keyboard and screen, so a break or an error ends without a final key.
//
// An interrupt signal (SIGINT, which a terminal sends for Ctrl+C) is the Ctrl+C key, typed
// after the input read before it came; it is looked for at every key, so that an input that
// is always readable cannot hide it. SIGTERM, SIGHUP and SIGQUIT end the program quietly at
// the next key wait, whatever keys are still queued, the last snapshot written; see
// StreamSignals. A snapshot blocked by a reader that does not read is given up when one of
// them comes, so that they end the program promptly however the output stands.
//
// When the output is closed (the reader went away), the next key wait reports the display
// closed, so the program ends quietly instead of playing on unseen. SIGPIPE is ignored while
// the platform lives, so that such a close cannot kill the process; a terminal that hangs up
// counts as the same. Output that fails for any other reason (a full disk, a descriptor that is
// not open) ends the program the same way, and is kept for outputFailure to tell.
class StreamPlatform final : public Platform {
  public:
    // Reads `inputFd` and writes `outputFd`; owns neither.
    StreamPlatform(int inputFd, int outputFd, StreamOutput output = StreamOutput::Snapshots);
    ~StreamPlatform() override;

    StreamPlatform(const StreamPlatform&) = delete;
    StreamPlatform& operator=(const StreamPlatform&) = delete;

    void present(const Screen& screen, const CursorView& cursor) override;
    void answerAwaited(const Screen& screen) override;
    void narrate(const AccountEntry& entry) override;
    KeyEvent readKey() override;
    bool keyWaiting() override;
    // Drops the keys already read; bytes still in the stream are the rest of the script.
    void discardWaitingKeys() override;
    void bell() override {}
    TimeOfDay timeOfDay() override;
    bool isConsole() override { return false; }
    void pause(std::chrono::milliseconds duration) override;
    void programEnding(const Screen& screen, StopKind how) override;

    // Once writing the output has failed for a reason other than its reader going away: one
    // line saying what could not be written and the system's reason, for example "cannot write
    // the transcript to standard output: No space left on device". Nothing is written after
    // such a failure. Empty while the output is whole, or was only closed by its reader.
    std::optional<std::string> outputFailure() const;

  private:
    class IgnoredSigpipe;

    // Reads once from the input, waiting for it when `wait` is true, and decodes what came;
    // an interrupt signal meanwhile adds Ctrl+C after it.
    void readInput(bool wait);
    // Reads what the input holds now and decodes it; notes the end of the input.
    void readAvailable();
    void writeSnapshot(const Screen& screen);
    void writeAll(std::string_view text);

    // Notes why the output cannot be written, and stops writing it.
    void outputFailed(int error);

    int input_;
    int outputError_;  // the errno of the output's failure, 0 while none
    int output_;
    bool outputIsStandard_;
    bool outputIsTerminal_;
    bool ownOutput_ = false;
    std::unique_ptr<IgnoredSigpipe> ignoredSigpipe_;
    std::unique_ptr<StreamSignals> signals_;
    std::unique_ptr<Utf8KeyDecoder> decoder_;
    std::deque<Key> keys_;
    std::unique_ptr<Transcript> transcript_;  // null: snapshots
    bool inputEnded_ = false;
    bool outputClosed_ = false;
};

// The stream platform over standard input and standard output.
std::unique_ptr<StreamPlatform> openStreamPlatform(StreamOutput output = StreamOutput::Snapshots);

}  // namespace monozero
