#pragma once

namespace monozero {

// Sends the standard error stream to nowhere for as long as it lives. The libraries under SDL
// (the Wayland client, ALSA) print their own complaints while SDL probes for a display or a
// sound card; what matters of them comes back through SDL_GetError, to be said in one line.
class QuietStandardError {
  public:
    QuietStandardError();
    // Gives the standard error stream back.
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_ = -1;  // the stream's own descriptor, kept aside
};

}  // namespace monozero
