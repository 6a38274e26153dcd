#pragma once

#include "console/platform/KeyPress.h"

struct SDL_Keysym;

namespace monozero {

// The press that an SDL key event reports, in the terms of meaningOfPress. The keypad's keys
// are the digits while Num Lock is on and the cursor keys while it is off, as on the PC.
KeyPress keyPressOf(const SDL_Keysym& keysym);

}  // namespace monozero
