#include "platform/sdl/window_settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <system_error>

#include "platform/files/file_access.h"
#include "platform/runtime/display_layout.h"

namespace morva {
namespace fs = std::filesystem;

namespace {

// The file is a few short lines; anything larger is not one of ours.
constexpr std::size_t kFileLimit = 4096;

std::optional<int> Side(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > kLargestWindowSide)
        return std::nullopt;
    return value;
}

// Reads "size WxH" or "fullscreen yes|no" into the state; what is wrong otherwise.
std::optional<std::string> ReadLine(std::string_view line, WindowState& state) {
    const std::size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    const std::string_view value = space == std::string_view::npos ? "" : line.substr(space + 1);
    if (key == "size") {
        const std::size_t x = value.find('x');
        const auto width = Side(value.substr(0, x));
        const auto height = x == std::string_view::npos ? std::nullopt : Side(value.substr(x + 1));
        if (!width || !height || *width < kSmallestWindowWidth || *height < kSmallestWindowHeight)
            return "size takes WIDTHxHEIGHT, at least " + std::to_string(kSmallestWindowWidth) +
                   "x" + std::to_string(kSmallestWindowHeight) + ", not '" + std::string(value) +
                   "'";
        state.width = *width;
        state.height = *height;
        return std::nullopt;
    }
    if (key == "fullscreen") {
        if (value != "yes" && value != "no")
            return "fullscreen takes yes or no, not '" + std::string(value) + "'";
        state.fullscreen = value == "yes";
        return std::nullopt;
    }
    return "unknown setting '" + std::string(key) + "'";
}

} // namespace

fs::path WindowSettingsFile(const fs::path& configFolder) {
    return configFolder / "morva2" / "window.conf";
}

std::variant<WindowState, std::string> ParseWindowSettings(std::string_view text) {
    WindowState state;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (auto wrong = ReadLine(line, state))
            return "line " + std::to_string(number) + ": " + *wrong;
    }
    return state;
}

std::string WindowSettingsText(const WindowState& state) {
    return "# morva2: the window as it was left at the end of the last run\n"
           "size " +
           std::to_string(state.width) + "x" + std::to_string(state.height) +
           "\n"
           "fullscreen " +
           (state.fullscreen ? "yes" : "no") + "\n";
}

std::optional<WindowState> LoadWindowSettings(const fs::path& file, std::string& warning,
                                              bool* keepAtEnd) {
    if (keepAtEnd) *keepAtEnd = true;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
    if (const auto status = fs::status(file, ec);
        !ec && status.type() != fs::file_type::regular && keepAtEnd) {
        struct stat named {};
        ::stat(file.c_str(), &named);
        warning = "morva2: window settings ignored and not kept: " + Printable(file.string()) +
                  " is " + FileKind(named.st_mode) + ", left as it is";
        *keepAtEnd = false;
        return std::nullopt;
    }
    std::string error;
    const auto text = ReadWholeFile(file, kFileLimit, error);
    if (!text) {
        warning = "morva2: window settings ignored: " + Printable(file.string()) + " " + error;
        return std::nullopt;
    }
    auto parsed = ParseWindowSettings(*text);
    if (auto* wrong = std::get_if<std::string>(&parsed)) {
        warning = "morva2: window settings ignored: " + Printable(file.string()) + ", " +
                  Printable(*wrong);
        return std::nullopt;
    }
    return std::get<WindowState>(parsed);
}

namespace {

// Makes the folder and every missing folder above it readable by the user alone,
// as the XDG base-directory rules ask of the config folder (~/.config included);
// folders that are there already keep their mode.
std::error_code MakeUserFolders(const fs::path& folder) {
    std::error_code ec;
    if (folder.empty() || fs::is_directory(folder, ec)) return {};
    if (const fs::path parent = folder.parent_path(); parent != folder)
        if (const std::error_code above = MakeUserFolders(parent)) return above;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::error_code(errno, std::generic_category());
    if (!fs::is_directory(folder, ec)) return std::make_error_code(std::errc::not_a_directory);
    return {};
}

} // namespace

bool SaveWindowSettings(const fs::path& file, const WindowState& state, std::string& error) {
    if (const std::error_code ec = MakeUserFolders(file.parent_path())) {
        error = file.parent_path().string() + ": cannot be made (" + ec.message() + ")";
        return false;
    }
    return WriteFileSafely(file, WindowSettingsText(state), error, Existing::kReplaceFile);
}

} // namespace morva
