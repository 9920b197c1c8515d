#pragma once
// The window as it was left, kept between runs in a small text file of its own,
// window.conf in the config folder's morva2/ (user_folders.h):
//
//   # morva2: the window as it was left at the end of the last run
//   size 1312x992
//   fullscreen no
//
// size: the window's inner size in pixels (in a window, also when the run ended in
// full screen); fullscreen: yes or no. Empty lines and lines starting with # are
// left out. A file that says anything else is ignored with a warning.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/sdl/window_options.h"

namespace morva {

// The file in the config folder.
std::filesystem::path WindowSettingsFile(const std::filesystem::path& configFolder);

// The settings in a file's text, or what is wrong with it ("line 2: ...").
std::variant<WindowState, std::string> ParseWindowSettings(std::string_view text);
// The file's text for the settings.
std::string WindowSettingsText(const WindowState& state);

// The settings kept in the file; nothing when there is none, or (with one line for
// the user in warning) when it cannot be read or is damaged. keepAtEnd, when given,
// says whether the settings may be written there at the end: not when something
// other than a file is at the name (a device, a pipe, a socket, a folder), which is
// then left as it is and said once, here.
std::optional<WindowState> LoadWindowSettings(const std::filesystem::path& file,
                                              std::string& warning, bool* keepAtEnd = nullptr);
// Keeps the settings in the file, its folder made if need be; a failed write
// leaves the old file as it was. Only a regular file is replaced: a link to one is
// followed (the link stays), a read-only one is left as it is, and nothing else at
// the name is touched. False with the reason.
bool SaveWindowSettings(const std::filesystem::path& file, const WindowState& state,
                        std::string& error);

} // namespace morva
