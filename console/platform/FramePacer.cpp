#include "console/platform/FramePacer.h"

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

}  // namespace monozero
