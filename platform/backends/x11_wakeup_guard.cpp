/*
 * Swaps Xlib's error handler for one that swallows BadWindow errors of SendEvent requests and
 * forwards the rest to the handler it replaced.
 */
#include "platform/backends/x11_wakeup_guard.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform {
namespace {

XErrorHandler default_handler = nullptr;

int pass_late_wakeups(Display* display, XErrorEvent* error) {
    if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
    return default_handler ? default_handler(display, error) : 0;
}

}  // namespace

void guard_late_x11_wakeups() {
    // A second install would save the guard itself as the default.
    if (default_handler) return;
    default_handler = XSetErrorHandler(pass_late_wakeups);
}

}  // namespace platform
