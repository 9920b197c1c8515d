#pragma once
// The user's own folders on a desktop, as the XDG base-directory and user-dirs
// conventions name them, from the environment given (never read here).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morva {

struct UserEnvironment {
    std::string home;              // $HOME
    std::string configHome;        // $XDG_CONFIG_HOME
    std::filesystem::path current; // the folder the program was started in
};

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config; nothing
// without either. A relative $HOME is no home (it would be a folder under wherever
// the program was started) and is left out everywhere here.
std::optional<std::filesystem::path> ConfigFolder(const UserEnvironment& user);

// One line for the user about each of $HOME and $XDG_CONFIG_HOME that is set but
// left out for being a relative path (control bytes escaped).
std::vector<std::string> UserFolderWarnings(const UserEnvironment& user);

// The pictures folder as `xdg-user-dir PICTURES` gives it: XDG_PICTURES_DIR from
// user-dirs.dirs in the config folder ($HOME in it expanded), else $HOME.
std::optional<std::filesystem::path> PicturesFolder(const UserEnvironment& user);

// Where screenshots go: the current folder when it can be written, else the
// pictures folder when it can, else $HOME; the current folder when none can
// (the save then says why).
std::filesystem::path ShotFolder(const UserEnvironment& user);

} // namespace morva
