#pragma once
// X errors about a window that is gone must not end the program. SDL asks the X
// server about its window (where it is, its size, its properties) and sends it
// messages, and the window can be gone by the time the server reads the request:
// a window manager that unmaps and maps the window destroys and makes anew the frame
// it put around it, and SDL's wakeup of its event wait can reach a window already
// closed. The server then answers BadWindow or BadDrawable, and Xlib's default
// handler would end the process with code 1. Those errors on those requests are
// harmless: the next event brings the window's new state. They are ignored, the
// first with one line on standard error; every other X error goes on to the handler
// that was there before.

#include <functional>

namespace morva {

// Ends the program when its connection to the X server is lost (the server ended or
// was killed): one line, then lastWords (the window's settings kept), then the
// lost-display exit code. Xlib ends the process with code 1 once its handler
// returns, and nothing can be asked of the server any more, so the handler never
// returns and lastWords must not touch the display. Called once SDL's video has
// started (SDL may put in a handler of its own at its start); safe to call again.
void EndWhenXConnectionLost(std::function<void()> lastWords);

// Called before SDL starts its video: SDL puts its own handler in front of the one
// it finds and hands every error on to it, and gives it back at its end, when it
// closes its second connection and the late wakeup's error comes in. Safe to call
// more than once; nothing happens where no X connection is ever made.
void IgnoreGoneWindowErrors();

// The X window the program shows. An error that finds it gone is ignored without the
// line: the window was closed by the program, or destroyed by another program, which
// ends the run with a line of its own. The last one noted stays noted, as errors
// about it can come after it is gone.
void NoteOwnWindow(unsigned long window);

// Whether an X error with these codes is about a window or drawable that is gone, on
// a request that names one.
bool IsGoneWindowError(int errorCode, int requestCode);

} // namespace morva
