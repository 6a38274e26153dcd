#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace monozero {

// The bell: a short tone on the default audio output; silent, and never failing, where there is
// no audio. The output device is open only while a tone sounds, because an open device keeps an
// audio thread waking up even in silence, and the program must use no CPU while it waits for a
// key. The audio is looked for at the first bell, and whatever the sound libraries print on the
// way is kept off the standard error stream. Needs SDL to be initialised for as long as it
// lives.
class BellTone {
  public:
    using Clock = std::chrono::steady_clock;

    BellTone();
    ~BellTone();
    BellTone(const BellTone&) = delete;
    BellTone& operator=(const BellTone&) = delete;

    // Starts the tone and returns at once. Bells rung while one is still sounding do not pile
    // up into a long wail: at most one more tone is queued.
    void ring();

    // When the device may be closed, the tone being over; nothing while it is closed. A wait for
    // input should not last beyond this without calling closeIfQuiet().
    std::optional<Clock::time_point> closingTime() const;
    void closeIfQuiet();

  private:
    void close();

    bool audioTried_ = false;   // the audio subsystem has been looked for
    bool audio_ = false;        // the audio subsystem is there
    std::uint32_t device_ = 0;  // 0: closed
    Clock::time_point closingTime_{};
    std::vector<std::int16_t> tone_;
};

}  // namespace monozero
