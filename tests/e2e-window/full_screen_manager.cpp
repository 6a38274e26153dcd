// The least of a window manager, for the tests: it says on the root window, as EWMH asks, that
// it supports full-screen windows, and grants a window's request for full screen by laying it
// over the whole screen, and its request to leave by putting it back where it was. Nothing else
// is managed: windows map and move themselves, as on a display without a manager.
//
//   full_screen_manager
//
// Prints "ready" once it has said so on the root window; runs until killed or the display ends.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

struct Geometry {
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
};

// _NET_WM_STATE's actions in a client message.
constexpr long REMOVE = 0;
constexpr long ADD = 1;
constexpr long TOGGLE = 2;

}  // namespace

int main() {
    const std::unique_ptr<Display, DisplayCloser> held(XOpenDisplay(nullptr));
    Display* display = held.get();
    if (display == nullptr) {
        std::fputs("full_screen_manager: cannot open the display\n", stderr);
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom supportedList = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);

    // The manager's own window, named on the root and on itself, as EWMH has it.
    const Window own = XCreateSimpleWindow(display, root, -1, -1, 1, 1, 0, 0, 0);
    for (const Window window : {root, own}) {
        XChangeProperty(display, window, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&own), 1);
    }
    const Atom supported[] = {state, fullScreen};
    XChangeProperty(display, root, supportedList, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(supported), 2);
    // Requests to change a window's state come as client messages to the root.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::puts("ready");
    std::fflush(stdout);

    std::map<Window, Geometry> before;  // the windows made full screen, and where they were
    for (;;) {
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type != ClientMessage || event.xclient.message_type != state) {
            continue;
        }
        const Window window = event.xclient.window;
        const long action = event.xclient.data.l[0];
        const auto named = [&](int at) {
            return static_cast<Atom>(event.xclient.data.l[at]) == fullScreen;
        };
        if (!named(1) && !named(2)) {
            continue;
        }
        const bool isFull = before.contains(window);
        const bool makeFull = action == ADD || (action == TOGGLE && !isFull);
        if (makeFull && !isFull) {
            Geometry was;
            Window parent = 0;
            unsigned border = 0;
            unsigned depth = 0;
            XGetGeometry(display, window, &parent, &was.x, &was.y, &was.width, &was.height, &border,
                         &depth);
            before[window] = was;
            XMoveResizeWindow(
                display, window, 0, 0,
                static_cast<unsigned>(DisplayWidth(display, DefaultScreen(display))),
                static_cast<unsigned>(DisplayHeight(display, DefaultScreen(display))));
            XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&fullScreen), 1);
        } else if ((action == REMOVE || action == TOGGLE) && isFull) {
            const Geometry was = before[window];
            before.erase(window);
            XMoveResizeWindow(display, window, was.x, was.y, was.width, was.height);
            XDeleteProperty(display, window, state);
        }
        XFlush(display);
    }
}
