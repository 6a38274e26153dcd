/*
 * Moves one deadline forward by each hold, whatever the clock says, and measures gaps between
 * shown changes on it.
 */
#include "console/platform/FramePacer.h"

#include <cstdlib>
#include <string_view>

namespace monozero {

void FramePacer::presenting(Clock::time_point now) {
    if (!running_) {
        due_ = now;
        running_ = true;
    }
}

FramePacer::Clock::time_point FramePacer::holdEnds(std::chrono::milliseconds hold,
                                                   Clock::time_point now) {
    presenting(now);
    due_ += hold;
    return due_;
}

bool FramePacer::mayShowChange() {
    // A refusal leaves lastChangeDue_ alone: of changes due at 0, 300 and 500 ms, only the second
    // is refused.
    if (reducedMotion_ && changeShown_ && due_ - lastChangeDue_ < REDUCED_MOTION_GAP) {
        return false;
    }
    changeShown_ = true;
    lastChangeDue_ = due_;
    return true;
}

bool reducedMotionAsked() {
    const char* setting = std::getenv("MONOZERO_REDUCED_MOTION");
    // Null is tested first because string_view cannot be built from it.
    return setting != nullptr && std::string_view(setting) == "1";
}

}  // namespace monozero
