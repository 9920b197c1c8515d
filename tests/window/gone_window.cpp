// gone_window [--unguarded | --own]: makes the X requests SDL makes about its window on a
// window that is already gone (as when a window manager's churn destroys the frame
// around it, or a window closes before SDL's wakeup reaches it), and errors that are
// not about a gone window. Ends with 0 when the process lives through the first kind
// and every error of the second kind still reaches the handler that was there
// before. --unguarded leaves Xlib's handler as it is, which ends the process with
// code 1: the fault the guard is there for. --own notes each gone window as the
// program's own first, as when another program destroys the window it shows.
#include <X11/Xatom.h>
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

struct Case {
    const char* name;
    bool aboutGoneWindow; // ignored by the guard; otherwise it reaches the previous handler
    void (*make)(Display*, Window gone);
};

const Case kCases[] = {
    {"SendEvent (the late wakeup)", true,
     [](Display* display, Window gone) {
         XEvent event{};
         event.xclient.type = ClientMessage;
         event.xclient.window = gone;
         event.xclient.format = 32;
         XSendEvent(display, gone, False, NoEventMask, &event);
     }},
    {"TranslateCoords", true,
     [](Display* display, Window gone) {
         int x = 0;
         int y = 0;
         Window child = 0;
         XTranslateCoordinates(display, gone, DefaultRootWindow(display), 0, 0, &x, &y, &child);
     }},
    {"GetGeometry (BadDrawable)", true,
     [](Display* display, Window gone) {
         Window root = 0;
         int x = 0;
         int y = 0;
         unsigned width = 0;
         unsigned height = 0;
         unsigned border = 0;
         unsigned depth = 0;
         XGetGeometry(display, gone, &root, &x, &y, &width, &height, &border, &depth);
     }},
    {"GetWindowAttributes", true,
     [](Display* display, Window gone) {
         XWindowAttributes attributes{};
         XGetWindowAttributes(display, gone, &attributes);
     }},
    {"MapWindow", true, [](Display* display, Window gone) { XMapWindow(display, gone); }},
    {"ConfigureWindow", true,
     [](Display* display, Window gone) { XResizeWindow(display, gone, 32, 32); }},
    {"ChangeProperty", true,
     [](Display* display, Window gone) {
         const unsigned char name[] = "x";
         XChangeProperty(display, gone, XA_WM_NAME, XA_STRING, 8, PropModeReplace, name, 1);
     }},
    {"SetInputFocus", true,
     [](Display* display, Window gone) {
         XSetInputFocus(display, gone, RevertToParent, CurrentTime);
     }},
    {"BadAtom on GetAtomName", false,
     [](Display* display, Window) { XFree(XGetAtomName(display, 0x7fffffff)); }},
    {"BadValue on CreateWindow", false,
     [](Display* display, Window) {
         XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 0, 0, 0, 0, 0);
     }},
};

} // namespace

int main(int argc, char** argv) {
    const std::string_view option = argc == 2 ? argv[1] : "";
    const bool guarded = option != "--unguarded";
    const bool own = option == "--own";
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "gone_window: cannot open the display\n");
        return 2;
    }
    if (guarded) {
        XSetErrorHandler(CountError);
        morva::IgnoreGoneWindowErrors();
    }

    int failed = 0;
    for (const Case& c : kCases) {
        const Window gone = GoneWindow(display);
        if (own) morva::NoteOwnWindow(gone);
        const int before = ErrorsSeen();
        c.make(display, gone);
        XSync(display, False);
        const bool reached = ErrorsSeen() != before;
        if (reached == c.aboutGoneWindow) {
            std::fprintf(stderr, "gone_window: %s %s the previous handler\n", c.name,
                         reached ? "reached" : "did not reach");
            ++failed;
        }
    }
    XCloseDisplay(display);
    return failed == 0 ? 0 : 3;
}
