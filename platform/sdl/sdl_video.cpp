#include "platform/sdl/sdl_video.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files/file_access.h"
#include "platform/sdl/display_probe.h"
#include "platform/sdl/quiet_stderr.h"
#include "platform/sdl/x11_errors.h"

namespace morva {

namespace {

// The video drivers that show a window to a user, in SDL's order of preference:
// all but those that draw into memory only (SDL would fall back to them silently).
std::string DesktopVideoDrivers() {
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (!list.empty()) list += ',';
        list += name;
    }
    return list;
}

} // namespace

bool StartVideo() {
    // Ctrl+C and SIGTERM end the program with the terminal restored (terminal.cpp),
    // not with a quit event that the console phase would never see.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const std::string drivers = DesktopVideoDrivers();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    // Before SDL's start: SDL puts back the handler it found when it closes its X
    // connections, which is when the late error arrives.
    IgnoreGoneWindowErrors();
    int started = 0;
    {
        const QuietStderr quiet; // SDL_GetError says what went wrong
        started = SDL_Init(SDL_INIT_VIDEO);
    }
    if (started != 0) {
        const char* chosen = std::getenv("SDL_VIDEODRIVER");
        WarnLine("morva2: no display: " + DisplaysFound() + "; tried SDL's video drivers " +
                 (chosen && *chosen ? std::string(chosen) : drivers) + " (" + SDL_GetError() + ")");
        return false;
    }
    SDL_StopTextInput(); // keys only; no input method between the keyboard and us
    return true;
}

void StopVideo() {
    SDL_Quit();
}

} // namespace morva
