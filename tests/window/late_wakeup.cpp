// late_wakeup [--unguarded]: sends a message to an X window that is already gone, as
// SDL's wakeup of its event wait can when a window closes on a busy machine, and ends
// with 0 when the process lives through it and every other X error still reaches the
// handler that was there before. --unguarded leaves Xlib's handler as it is, which
// ends the process with code 1: the fault the guard is there for.
#include <X11/Xlib.h>

#include <cstdio>
#include <string_view>

#include "platform/sdl/x11_errors.h"

namespace {

// The handler in place before the guard: counts what reaches it.
int& ErrorsSeen() {
    static int count = 0;
    return count;
}

int CountError(Display*, XErrorEvent*) {
    ++ErrorsSeen();
    return 0;
}

Window GoneWindow(Display* display) {
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 16, 16, 0, 0, 0);
    XDestroyWindow(display, window);
    return window;
}

} // namespace

int main(int argc, char** argv) {
    const bool guarded = !(argc == 2 && std::string_view(argv[1]) == "--unguarded");
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "late_wakeup: cannot open the display\n");
        return 2;
    }
    if (guarded) {
        XSetErrorHandler(CountError);
        morva::IgnoreLateWakeupErrors();
    }

    const Window gone = GoneWindow(display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gone;
    event.xclient.format = 32;
    XSendEvent(display, gone, False, NoEventMask, &event);
    XSync(display, False);
    if (ErrorsSeen() != 0) {
        std::fprintf(stderr, "late_wakeup: the late wakeup reached the previous handler\n");
        return 3;
    }

    XMapWindow(display, gone); // any other error goes on as before
    XSync(display, False);
    XCloseDisplay(display);
    if (ErrorsSeen() != 1) {
        std::fprintf(stderr, "late_wakeup: another error did not reach the previous handler\n");
        return 4;
    }
    return 0;
}
