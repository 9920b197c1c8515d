#pragma once
// How the window opens, as the command line asks.
namespace morva {

struct WindowOptions {
    bool fullscreen = false; // open full screen; Alt+Enter still switches back
    int scale = 0;           // window size in whole screen units; 0: the largest that fits
};

} // namespace morva
