#include "console/backends/window/private/QuietEnd.h"

#include <dlfcn.h>
#include <unistd.h>

namespace monozero {

namespace {

extern "C" void endAsTermDoes(int) {
    // SIGTERM's handler, SDL's, only notes a quit for the event loop.
    raise(SIGTERM);
}

// Xlib's hook for a lost connection, reached through the library SDL has loaded, so that no
// link to it is needed. Xlib ends the process if the hook returns; this one ends it first.
using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler handler);

extern "C" int endQuietlyOnDisplayLoss(void*) {
    _exit(0);
}

void endQuietlyWhenTheXServerGoes() {
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr) {
        return;  // not on X
    }
    if (void* symbol = dlsym(xlib, "XSetIOErrorHandler")) {
        reinterpret_cast<SetIoErrorHandler>(symbol)(endQuietlyOnDisplayLoss);
    }
    dlclose(xlib);  // only drops the count taken here: SDL keeps it loaded
}

bool caughtBySdl(int signal) {
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_DFL &&
           current.sa_handler != SIG_IGN;
}

bool takeOver(int signal, struct sigaction& previous) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
        return false;  // ignored (nohup) or handled by someone: left so
    }
    struct sigaction action {};
    action.sa_handler = endAsTermDoes;
    sigemptyset(&action.sa_mask);
    return sigaction(signal, &action, &previous) == 0;
}

}  // namespace

QuietEnd::QuietEnd() {
    if (caughtBySdl(SIGTERM)) {
        hangUpCaught_ = takeOver(SIGHUP, previousHangUp_);
        quitCaught_ = takeOver(SIGQUIT, previousQuit_);
    }
    endQuietlyWhenTheXServerGoes();
}

QuietEnd::~QuietEnd() {
    if (hangUpCaught_) {
        sigaction(SIGHUP, &previousHangUp_, nullptr);
    }
    if (quitCaught_) {
        sigaction(SIGQUIT, &previousQuit_, nullptr);
    }
}

}  // namespace monozero
