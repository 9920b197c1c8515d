#pragma once
// SDL's video part for the window program: started before the host, stopped after it.

namespace morva {

// SDL set up for a window on the desktop; false (after one line on stderr) when
// there is no display to open it on. SDL_VIDEODRIVER in the environment still
// chooses any driver.
bool StartVideo();
void StopVideo();

} // namespace morva
