#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "platform/files/file_access.h"
#include "platform/pc/exit_codes.h"

namespace morva {

namespace {

struct WindowRequest {
    int code;
    const char* name;
};

// The core requests that name a window or drawable and that SDL makes, or that the
// libraries it loads make for it, about its window.
constexpr WindowRequest kWindowRequests[] = {
    {X_CreateWindow, "CreateWindow"},
    {X_ChangeWindowAttributes, "ChangeWindowAttributes"},
    {X_GetWindowAttributes, "GetWindowAttributes"},
    {X_DestroyWindow, "DestroyWindow"},
    {X_ChangeSaveSet, "ChangeSaveSet"},
    {X_ReparentWindow, "ReparentWindow"},
    {X_MapWindow, "MapWindow"},
    {X_UnmapWindow, "UnmapWindow"},
    {X_ConfigureWindow, "ConfigureWindow"},
    {X_GetGeometry, "GetGeometry"},
    {X_QueryTree, "QueryTree"},
    {X_ChangeProperty, "ChangeProperty"},
    {X_DeleteProperty, "DeleteProperty"},
    {X_GetProperty, "GetProperty"},
    {X_ListProperties, "ListProperties"},
    {X_SetSelectionOwner, "SetSelectionOwner"},
    {X_ConvertSelection, "ConvertSelection"},
    {X_SendEvent, "SendEvent"},
    {X_GrabPointer, "GrabPointer"},
    {X_GrabKeyboard, "GrabKeyboard"},
    {X_QueryPointer, "QueryPointer"},
    {X_TranslateCoords, "TranslateCoords"},
    {X_WarpPointer, "WarpPointer"},
    {X_SetInputFocus, "SetInputFocus"},
    {X_CreatePixmap, "CreatePixmap"},
    {X_CreateGC, "CreateGC"},
    {X_ClearArea, "ClearArea"},
    {X_CopyArea, "CopyArea"},
    {X_PutImage, "PutImage"},
    {X_GetImage, "GetImage"},
    {X_CreateColormap, "CreateColormap"},
};

// Requests of extensions (shared-memory images, input, screen resources) carry the
// extension's own number, 128 and above; any of them that reports a gone window or
// drawable was about one.
constexpr int kFirstExtensionRequest = 128;

const WindowRequest* FindWindowRequest(int requestCode) {
    const auto found = std::find_if(
        std::begin(kWindowRequests), std::end(kWindowRequests),
        [requestCode](const WindowRequest& request) { return request.code == requestCode; });
    return found == std::end(kWindowRequests) ? nullptr : found;
}

int SkipGoneWindow(Display* display, XErrorEvent* error);

// Xlib's error handler is one per process and takes no context, so the handler that
// was in place before ours is asked once, when ours is put in, and never changes.
XErrorHandler PreviousHandler() {
    static const XErrorHandler previous = XSetErrorHandler(SkipGoneWindow);
    return previous;
}

// The program's own window, once it has one: per process, like the handler.
std::atomic<unsigned long>& OwnWindow() {
    static std::atomic<unsigned long> window{0};
    return window;
}

// One line for the first error ignored: a window manager's churn can bring many.
// None for the program's own window: it is gone only when the program closed it or
// another program destroyed it, and the end that follows says so in its own line.
void SayFirstIgnored(const XErrorEvent& error) {
    if (error.resourceid != 0 && error.resourceid == OwnWindow().load()) return;
    static std::atomic_flag said = ATOMIC_FLAG_INIT; // per process, like the handler
    if (said.test_and_set()) return;
    const WindowRequest* request = FindWindowRequest(error.request_code);
    std::fprintf(stderr,
                 "morva2: the X server no longer knew the window (%s on request %s %d); "
                 "going on\n",
                 error.error_code == BadWindow ? "BadWindow" : "BadDrawable",
                 request ? request->name : "of an extension", error.request_code);
}

int SkipGoneWindow(Display* display, XErrorEvent* error) {
    if (IsGoneWindowError(error->error_code, error->request_code)) {
        SayFirstIgnored(*error);
        return 0;
    }
    const XErrorHandler previous = PreviousHandler();
    return previous ? previous(display, error) : 0;
}

// What is done before the end when the connection is lost: per process, like
// Xlib's handler, which takes no context.
std::function<void()>& LastWords() {
    static std::function<void()> words;
    return words;
}

[[noreturn]] int EndOnLostConnection(Display* display) {
    const char* name = display ? DisplayString(display) : nullptr;
    WarnLine(std::string("morva2: the connection to the X server") +
             (name ? std::string(" (") + name + ")" : std::string()) + " was lost; ending");
    if (const auto& words = LastWords()) words();
    std::fflush(stdout);
    std::fflush(stderr);
    // No exit handlers: they may reach for the display that is gone.
    std::_Exit(kExitDisplayLost);
}

} // namespace

void EndWhenXConnectionLost(std::function<void()> lastWords) {
    LastWords() = std::move(lastWords);
    XSetIOErrorHandler(EndOnLostConnection);
}

bool IsGoneWindowError(int errorCode, int requestCode) {
    if (errorCode != BadWindow && errorCode != BadDrawable) return false;
    return requestCode >= kFirstExtensionRequest || FindWindowRequest(requestCode) != nullptr;
}

void IgnoreGoneWindowErrors() {
    (void)PreviousHandler();
}

void NoteOwnWindow(unsigned long window) {
    OwnWindow().store(window);
}

} // namespace morva
