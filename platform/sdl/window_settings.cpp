#include "platform/sdl/window_settings.h"

#include <charconv>
#include <system_error>

#include "platform/files/file_access.h"
#include "platform/runtime/display_layout.h"

namespace morva {
namespace fs = std::filesystem;

namespace {

// The file is a few short lines; anything larger is not one of ours.
constexpr std::size_t kFileLimit = 4096;
// Larger than any display: a size beyond it is damage.
constexpr int kLargestSide = 32768;

std::optional<int> Side(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > kLargestSide)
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

std::optional<WindowState> LoadWindowSettings(const fs::path& file, std::string& warning) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
    std::string error;
    const auto text = ReadWholeFile(file, kFileLimit, error);
    if (!text) {
        warning = "morva2: window settings ignored: " + file.string() + " " + error;
        return std::nullopt;
    }
    auto parsed = ParseWindowSettings(*text);
    if (auto* wrong = std::get_if<std::string>(&parsed)) {
        warning = "morva2: window settings ignored: " + file.string() + ", " + *wrong;
        return std::nullopt;
    }
    return std::get<WindowState>(parsed);
}

bool SaveWindowSettings(const fs::path& file, const WindowState& state, std::string& error) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = file.parent_path().string() + ": cannot be made (" + ec.message() + ")";
        return false;
    }
    return WriteFileSafely(file, WindowSettingsText(state), error);
}

} // namespace morva
