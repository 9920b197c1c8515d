#pragma once
// SDL wakes its own wait for events by sending a message to the window over a second
// X connection. When the window is closed and destroyed before the X server has read
// that message, the server answers BadWindow, and Xlib's default handler would end
// the process with code 1 at the end of an otherwise clean close (seen on a busy
// machine, about one close in twenty). That error alone is harmless and ignored;
// every other X error goes on to the handler that was there before.

namespace morva {

// Called before SDL starts its video: SDL hands the handler it found back at its
// end, when it closes its second connection and the late error comes in. Safe to
// call more than once; nothing happens where no X connection is ever made.
void IgnoreLateWakeupErrors();

// Whether an X error with these codes is the late wakeup described above.
bool IsLateWakeupError(int errorCode, int requestCode);

} // namespace morva
