#pragma once

#include <csignal>

namespace monozero {

// Lets the ways a desktop ends a program end this one quietly, with status 0, as closing its
// window does. SDL turns SIGINT and SIGTERM into a quit event; a hang-up (SIGHUP) and SIGQUIT
// are made to do the same. When the X server goes away, the process ends at once with status 0
// and no message: the display is gone, and nothing is left to show or to put back.
//
// Made once SDL's video has started; puts back what it changed when it goes.
class QuietEnd {
  public:
    QuietEnd();
    ~QuietEnd();
    QuietEnd(const QuietEnd&) = delete;
    QuietEnd& operator=(const QuietEnd&) = delete;

  private:
    struct sigaction previousHangUp_ {};
    struct sigaction previousQuit_ {};
    bool hangUpCaught_ = false;
    bool quitCaught_ = false;
};

}  // namespace monozero
