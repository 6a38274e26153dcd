#include "console/backends/window/private/FullScreenSupport.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11) && defined(MONOZERO_WINDOW_X11)
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <memory>
#include <span>

namespace monozero {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(MONOZERO_WINDOW_X11)

struct XFreeDeleter {
    void operator()(unsigned char* data) const { XFree(data); }
};

// The root window's property `name` as 32-bit items of `type`: how many, and the items (null
// when it has none of that type).
struct RootProperty {
    std::unique_ptr<unsigned char, XFreeDeleter> data;
    unsigned long count = 0;
};

RootProperty rootProperty(Display* display, const char* name, Atom type) {
    RootProperty found;
    const Atom property = XInternAtom(display, name, True);
    if (property == None) {
        return found;  // never named on this display: no one ever set it
    }
    Atom foundType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // A window manager's list of what it supports is a few hundred atoms at most.
    constexpr long LONGEST = 4096;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, LONGEST, False, type,
                           &foundType, &format, &count, &after, &data) != Success) {
        return found;
    }
    found.data.reset(data);
    if (foundType == type && format == 32) {
        found.count = count;
    }
    return found;
}

// A window manager that follows EWMH names its own window on the root (_NET_SUPPORTING_WM_CHECK)
// and lists there what it supports, full screen among the states it may list.
bool windowManagerGrantsFullScreen(Display* display) {
    if (rootProperty(display, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).count == 0) {
        return false;
    }
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    const RootProperty supported = rootProperty(display, "_NET_SUPPORTED", XA_ATOM);
    if (fullScreen == None || supported.count == 0) {
        return false;
    }
    // Xlib hands 32-bit items to the client as longs.
    const std::span atoms(reinterpret_cast<const Atom*>(supported.data.get()), supported.count);
    return std::find(atoms.begin(), atoms.end(), fullScreen) != atoms.end();
}

#endif

}  // namespace

bool fullScreenCanBeHad(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(MONOZERO_WINDOW_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        return windowManagerGrantsFullScreen(info.info.x11.display);
    }
#else
    (void)window;
#endif
    return true;
}

}  // namespace monozero
