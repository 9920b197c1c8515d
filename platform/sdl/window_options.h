#pragma once
// How the window opens, as the command line asks.
#include <optional>

#include "platform/sdl/window_path.h"

namespace morva {

// How the window was left when it closed: its size in a window (before full
// screen, if it was full screen) and whether it was full screen.
struct WindowState {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

struct WindowOptions {
    bool fullscreen = false; // open full screen; Alt+Enter still switches back
    int scale = 0;           // window size in whole screen units; 0: as remembered, or the
                             // largest that fits
    int rememberedWidth = 0; // the size the window was left at, 0 x 0 for none
    int rememberedHeight = 0;
    // How the picture is shown (ParseWindowPath reads a name); none: as the
    // environment asks (MORVA_WINDOW_PATH), else chosen by what the system offers.
    std::optional<WindowPath> path = std::nullopt;
    // Where the window's state is kept while it is open and put when it closes, if
    // anywhere (not owned): up to date at every change, so that an end that cannot
    // ask the window any more (the X server gone) still finds it.
    WindowState* closedAs = nullptr;
};

} // namespace morva
