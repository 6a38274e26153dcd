#pragma once

#include <vector>

#include "console/backends/scripted/ScriptedPlatform.h"

namespace monozero::test {

// The scripted platform that also keeps a copy of every screen presented, for watching an
// animation frame by frame.
class RecordingPlatform final : public ScriptedPlatform {
  public:
    const std::vector<Screen>& frames() const { return frames_; }
    ScriptedPlatform& scripted() { return *this; }

    void present(const Screen& screen, const CursorView& cursor) override {
        frames_.push_back(screen);
        ScriptedPlatform::present(screen, cursor);
    }

  private:
    std::vector<Screen> frames_;
};

}  // namespace monozero::test
