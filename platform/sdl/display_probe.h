#pragma once
// What answers at the displays a user's session names, for the line that says why
// no window could be opened: SDL says only that its drivers are not available.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace morva {

// The socket of a local X display (":329" or ":0.1" gives /tmp/.X11-unix/X329 or
// X0); nothing for a display on another host or a name that is not one.
std::optional<std::filesystem::path> LocalX11Socket(std::string_view display);

// The socket a Wayland client connects to: WAYLAND_DISPLAY itself when it is a
// path, else that name in the runtime folder; nothing without a runtime folder.
std::optional<std::filesystem::path> WaylandSocket(std::string_view display,
                                                   std::string_view runtimeFolder);

// "DISPLAY=:329: no X server there (no /tmp/.X11-unix/X329), WAYLAND_DISPLAY not
// set": each display the environment names and what was found there, as the
// program tried them just now.
std::string DisplaysFound();

} // namespace morva
