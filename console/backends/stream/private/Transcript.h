#pragma once

#include <string>

#include "console/platform/Platform.h"

namespace monozero {

// The transcript of stream mode: the account of what the program says as lines of UTF-8 text,
// for listeners and logs. Each printed line, description, refusal and report is a line; a
// prompt is written when it starts waiting and its answer follows it on its line after one
// blank, as on the screen. Blank screens start nothing (no form feeds). The text holds no
// control character but the line ends.
class Transcript {
  public:
    // `inputEchoed`: the input is a terminal, which echoes the typed line and its Enter itself,
    // so answers are not written again.
    explicit Transcript(bool inputEchoed) : inputEchoed_(inputEchoed) {}

    // The text that `entry` adds to the transcript.
    std::string textOf(const AccountEntry& entry);
    // What ends the transcript: the line of a prompt still waiting.
    std::string end();

  private:
    bool inputEchoed_;
    bool promptOpen_ = false;
};

}  // namespace monozero
