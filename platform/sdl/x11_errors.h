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

namespace morva {

// Called before SDL starts its video: SDL puts its own handler in front of the one
// it finds and hands every error on to it, and gives it back at its end, when it
// closes its second connection and the late wakeup's error comes in. Safe to call
// more than once; nothing happens where no X connection is ever made.
void IgnoreGoneWindowErrors();

// Whether an X error with these codes is about a window or drawable that is gone, on
// a request that names one.
bool IsGoneWindowError(int errorCode, int requestCode);

} // namespace morva
