#pragma once

#include <vector>

#include "console/Platform.h"
#include "console/scripted/ScriptedPlatform.h"

namespace monozero::test {

// The scripted platform that also keeps a copy of every screen presented, for watching an
// animation frame by frame.
class RecordingPlatform final : public Platform {
  public:
    const std::vector<Screen>& frames() const { return frames_; }
    ScriptedPlatform& scripted() { return scripted_; }

    void present(const Screen& screen, const CursorView& cursor) override {
        frames_.push_back(screen);
        scripted_.present(screen, cursor);
    }
    void answerAwaited(const Screen& screen) override { scripted_.answerAwaited(screen); }
    KeyEvent readKey() override { return scripted_.readKey(); }
    bool keyWaiting() override { return scripted_.keyWaiting(); }
    void discardWaitingKeys() override { scripted_.discardWaitingKeys(); }
    void bell() override { scripted_.bell(); }
    TimeOfDay timeOfDay() override { return scripted_.timeOfDay(); }
    bool isConsole() override { return scripted_.isConsole(); }
    void pause(std::chrono::milliseconds duration) override { scripted_.pause(duration); }
    void programEnding(const Screen& screen, StopKind how) override {
        scripted_.programEnding(screen, how);
    }
    void programEnded(const Screen& screen, StopKind how) override {
        scripted_.programEnded(screen, how);
    }

  private:
    ScriptedPlatform scripted_;
    std::vector<Screen> frames_;
};

}  // namespace monozero::test
