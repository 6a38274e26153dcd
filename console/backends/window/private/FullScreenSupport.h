#pragma once

struct SDL_Window;

namespace monozero {

// Whether `window` can be made full screen where it is shown. On X11 only a window manager can
// do it (SDL asks it to, and takes the display's size at once, whether or not it is granted), so
// there it takes one that says it supports full-screen windows (EWMH's _NET_WM_STATE_FULLSCREEN);
// with none, a switch would leave the window as it was and the picture laid out for the whole
// display. Elsewhere (Wayland, other video drivers) SDL's switch is trusted.
bool fullScreenCanBeHad(SDL_Window* window);

}  // namespace monozero
