#include "platform/sdl/user_folders.h"

#include <unistd.h>

#include <sstream>
#include <string_view>
#include <utility>

#include "platform/files/file_access.h"

namespace morva {
namespace fs = std::filesystem;

namespace {

// user-dirs.dirs is a handful of lines; anything larger is not one.
constexpr std::size_t kUserDirsLimit = 64 * 1024;

bool Writable(const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder, ec) &&
           access(folder.c_str(), W_OK | X_OK) == 0;
}

// The value of XDG_PICTURES_DIR="..." in user-dirs.dirs: an absolute path or one
// that starts with $HOME/; nothing for any other line or value.
std::optional<fs::path> PicturesLine(std::string_view line, const std::string& home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    if (!line.starts_with(kKey) || !line.ends_with('"') || line.size() < kKey.size() + 1)
        return std::nullopt;
    std::string value(line.substr(kKey.size(), line.size() - kKey.size() - 1));
    if (value.starts_with("$HOME")) {
        if (home.empty()) return std::nullopt;
        value = home + value.substr(5);
    }
    if (value.empty() || value.front() != '/') return std::nullopt;
    return fs::path(value);
}

bool Absolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// $HOME as a folder, when it is one: an absolute path.
std::string Home(const UserEnvironment& user) {
    return Absolute(user.home) ? user.home : std::string();
}

} // namespace

std::optional<fs::path> ConfigFolder(const UserEnvironment& user) {
    if (Absolute(user.configHome)) return fs::path(user.configHome);
    if (!Home(user).empty()) return fs::path(Home(user)) / ".config";
    return std::nullopt;
}

std::vector<std::string> UserFolderWarnings(const UserEnvironment& user) {
    std::vector<std::string> lines;
    for (const auto& [name, value] :
         {std::pair{"HOME", &user.home}, std::pair{"XDG_CONFIG_HOME", &user.configHome}}) {
        if (!value->empty() && !Absolute(*value))
            lines.push_back("morva2: " + std::string(name) + "=" + Printable(*value) +
                            " is not an absolute path; left out");
    }
    return lines;
}

std::optional<fs::path> PicturesFolder(const UserEnvironment& user) {
    const std::string home = Home(user);
    if (const auto config = ConfigFolder(user)) {
        std::string error;
        if (const auto text = ReadWholeFile(*config / "user-dirs.dirs", kUserDirsLimit, error)) {
            std::istringstream lines(*text);
            std::optional<fs::path> found;
            for (std::string line; std::getline(lines, line);)
                if (auto path = PicturesLine(line, home)) found = std::move(path);
            if (found) return found;
        }
    }
    if (!home.empty()) return fs::path(home);
    return std::nullopt;
}

fs::path ShotFolder(const UserEnvironment& user) {
    if (Writable(user.current)) return user.current;
    if (const auto pictures = PicturesFolder(user); pictures && Writable(*pictures))
        return *pictures;
    if (!Home(user).empty() && Writable(Home(user))) return Home(user);
    return user.current;
}

} // namespace morva
