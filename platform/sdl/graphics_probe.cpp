/*
 * Judges from device files and X extensions whether drawing would be accelerated; without a usable
 * render device the answer is no before SDL is asked.
 */
#include "platform/sdl/graphics_probe.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace morva {

namespace {

// A DRM render node (/dev/dri/renderD128 and on) that this user may open.
bool RenderDeviceAvailable() {
    std::error_code error;
    // With the error code given, a missing /dev/dri yields an empty range, so the function returns
    // false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 && access(entry.path().c_str(), R_OK | W_OK) == 0) {
            return true;
        }
    }
    return false;
}

bool ServerHasExtension(Display* display, const char* name) {
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(display, name, &opcode, &event, &error) == True;
}

} // namespace

bool GraphicsProcessorLikely(SDL_Window* window) {
    if (!RenderDeviceAvailable()) return false;
    SDL_SysWMinfo info;
    // SDL reads the version from the structure, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return true; // a device, nothing known against it
    // The extension test applies to X11 alone; other window systems count as yes.
    if (info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    return ServerHasExtension(display, "DRI3") || ServerHasExtension(display, "DRI2");
}

} // namespace morva
