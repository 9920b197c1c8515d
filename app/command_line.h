#pragma once
// The window program's command line: what it asks for, or a one-line reason why
// it cannot be read. None of the options changes what the magazine does.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/sdl/window_path.h"

namespace morva {

// The largest --scale: 8 times the 656x496 screen is wider than any desktop.
inline constexpr int kLargestScale = 8;

struct CommandLine {
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    int scale = 0; // 0: the largest whole multiple that fits the desktop
    // How the picture reaches the window; none: as MORVA_WINDOW_PATH says, or by
    // what the system offers.
    std::optional<WindowPath> windowPath;
};

// args: the arguments after the program's name. The error names the argument.
std::variant<CommandLine, std::string> ParseCommandLine(std::span<const std::string_view> args);

// What --help prints: usage, options, keys, the folders the program looks in for
// its files (as DataFolders gives them) and exit codes.
std::string UsageText(const std::vector<std::filesystem::path>& dataFolders);

} // namespace morva
