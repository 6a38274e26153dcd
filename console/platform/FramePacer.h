#pragma once

#include <chrono>

namespace monozero {

// Paces the holds of an animation by deadline, so that a run of frames lasts the sum of its
// holds whatever each presentation costs. A frame is due when the hold before it ended, or,
// at the start of a run, when its presentation began; its hold is counted from then. When a
// presentation takes longer than its hold, the next frame is due at once, and the run catches
// up as far as the later frames allow.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // A presentation begins at `now`. It continues the run when a hold ended just before it;
    // otherwise a new run starts with this frame, due at `now`.
    void presenting(Clock::time_point now);

    // The moment the hold of `hold` after the frame shown ends, counted from when that frame
    // was due; the next frame (or a further hold) is due then. Without a presentation since the
    // last breakRun() the hold counts from `now`.
    Clock::time_point holdEnds(std::chrono::milliseconds hold, Clock::time_point now);

    // The run is over (the program waits for a key, or for the display): the next
    // presentation starts a new one.
    void breakRun() { running_ = false; }

  private:
    Clock::time_point due_{};
    bool running_ = false;  // a hold or a presentation of the current run came last
};

}  // namespace monozero
