#pragma once
// How the window opens, as the command line asks.
#include <optional>

#include "platform/sdl/window_path.h"

namespace morva {

struct WindowOptions {
    bool fullscreen = false; // open full screen; Alt+Enter still switches back
    int scale = 0;           // window size in whole screen units; 0: the largest that fits
    // How the picture is shown (ParseWindowPath reads a name); none: as the
    // environment asks (MORVA_WINDOW_PATH), else chosen by what the system offers.
    std::optional<WindowPath> path = std::nullopt;
};

} // namespace morva
