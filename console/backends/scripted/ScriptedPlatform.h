#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform/Platform.h"

namespace monozero {

// The platform of the tests: keys queued by the test, a clock the test sets, and a record of
// what the console asked of the outside. The screen itself is inspected through the Console or
// through the copies kept here. When the queued keys run out while a key is awaited, the input
// has ended, exactly as at the end of piped input.
class ScriptedPlatform : public Platform {
  public:
    // An entry of the account, kept.
    struct Narrated {
        AccountEntry::Kind kind = AccountEntry::Kind::Line;
        std::string text;
        bool operator==(const Narrated&) const = default;
    };

    // Queues keys to be read in order.
    void queueKey(Key key) { keys_.push_back(key); }
    // Queues each byte as a character key; '\r' and '\n' are Enter.
    void queueText(std::string_view text);
    // Queues the text followed by Enter.
    void queueLine(std::string_view text);
    void queueClose() { closeWhenEmpty_ = true; }

    void setTime(TimeOfDay time) { time_ = time; }
    void setConsole(bool console) { console_ = console; }
    // By default each queued key arrives only when it is awaited, as typed by a player who
    // watches the screen; typed ahead, all of them are waiting at once, as a paste is.
    void setTypedAhead(bool typedAhead) { typedAhead_ = typedAhead; }

    int bells() const { return bells_; }
    int presentations() const { return presentations_; }
    int answersAwaited() const { return answersAwaited_; }
    std::chrono::milliseconds pausedFor() const { return paused_; }
    std::size_t keysLeft() const { return keys_.size(); }
    const CursorView& lastCursor() const { return lastCursor_; }
    // Every entry of the account, in order.
    const std::vector<Narrated>& account() const { return account_; }
    // The screen at the last presentation, at the moment the program began ending, and after
    // the start-up mode came back.
    const Screen& lastPresented() const { return lastPresented_; }
    const std::optional<Screen>& endingScreen() const { return endingScreen_; }
    const std::optional<Screen>& endedScreen() const { return endedScreen_; }

    void present(const Screen& screen, const CursorView& cursor) override;
    void answerAwaited(const Screen& screen) override;
    void narrate(const AccountEntry& entry) override {
        account_.push_back({entry.kind, std::string(entry.text)});
    }
    KeyEvent readKey() override;
    bool keyWaiting() override { return typedAhead_ && !keys_.empty(); }
    void discardWaitingKeys() override { keys_.clear(); }
    void bell() override { ++bells_; }
    TimeOfDay timeOfDay() override { return time_; }
    bool isConsole() override { return console_; }
    void pause(std::chrono::milliseconds duration) override { paused_ += duration; }
    void programEnding(const Screen& screen, StopKind how) override;
    void programEnded(const Screen& screen, StopKind how) override;

  private:
    std::deque<Key> keys_;
    bool closeWhenEmpty_ = false;
    TimeOfDay time_{};
    bool console_ = false;
    bool typedAhead_ = false;
    int bells_ = 0;
    int presentations_ = 0;
    int answersAwaited_ = 0;
    std::chrono::milliseconds paused_{0};
    CursorView lastCursor_{};
    std::vector<Narrated> account_;
    Screen lastPresented_{};
    std::optional<Screen> endingScreen_;
    std::optional<Screen> endedScreen_;
};

}  // namespace monozero
