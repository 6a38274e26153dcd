#pragma once

#include <chrono>

namespace monozero {

// Paces the holds of an animation by deadline, so that a run of frames lasts the sum of its
// holds whatever each presentation costs. A frame is due when the hold before it ended, or,
// at the start of a run, when its presentation began; its hold is counted from then. When a
// presentation takes longer than its hold, the next frame is due at once, and the run catches
// up as far as the later frames allow.
//
// Under reduced motion the holds stay as they are, so a run lasts as long, but a change of the
// picture is shown only when its frame is due at least REDUCED_MOTION_GAP after the last change
// shown in its run; the first change of a run is always shown, and the back end shows the
// latest picture it held back before it waits for a key, however soon after the change before
// it. So the changes of a run are seen at least half a second apart, but for that last one: in
// any second, at most two of a run's changes and the picture shown before its key wait.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds REDUCED_MOTION_GAP{500};

    // Off by default: every change is shown.
    void setReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    bool reducedMotion() const { return reducedMotion_; }

    // A presentation begins at `now`. It continues the run when a hold ended just before it;
    // otherwise a new run starts with this frame, due at `now`.
    void presenting(Clock::time_point now);

    // The moment the hold of `hold` after the frame shown ends, counted from when that frame
    // was due; the next frame (or a further hold) is due then. Without a presentation since the
    // last breakRun() the hold counts from `now`.
    Clock::time_point holdEnds(std::chrono::milliseconds hold, Clock::time_point now);

    // Whether the change of the picture that the current presentation brings may be shown now;
    // when it may, it counts as the run's last change shown. Always true without reduced motion.
    // Call it only for a presentation that changes the picture, after presenting().
    bool mayShowChange();

    // The run is over (the program waits for a key, or for the display): the next
    // presentation starts a new one.
    void breakRun() {
        running_ = false;
        changeShown_ = false;
    }

  private:
    Clock::time_point due_{};
    bool running_ = false;  // a hold or a presentation of the current run came last
    bool reducedMotion_ = false;
    bool changeShown_ = false;  // in the current run
    Clock::time_point lastChangeDue_{};
};

// Whether the environment asks for reduced motion: MONOZERO_REDUCED_MOTION=1. Any other value,
// or none, leaves the animation as it is.
bool reducedMotionAsked();

}  // namespace monozero
