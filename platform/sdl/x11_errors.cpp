#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace morva {

namespace {

int SkipLateWakeup(Display* display, XErrorEvent* error);

// Xlib's error handler is one per process and takes no context, so the handler that
// was in place before ours is asked once, when ours is put in, and never changes.
XErrorHandler PreviousHandler() {
    static const XErrorHandler previous = XSetErrorHandler(SkipLateWakeup);
    return previous;
}

int SkipLateWakeup(Display* display, XErrorEvent* error) {
    if (IsLateWakeupError(error->error_code, error->request_code)) return 0;
    const XErrorHandler previous = PreviousHandler();
    return previous ? previous(display, error) : 0;
}

} // namespace

bool IsLateWakeupError(int errorCode, int requestCode) {
    return errorCode == BadWindow && requestCode == X_SendEvent;
}

void IgnoreLateWakeupErrors() {
    (void)PreviousHandler();
}

} // namespace morva
