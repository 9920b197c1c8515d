#include "app/command_line.h"

#include <charconv>
#include <optional>
#include <utility>

#include "app/data_folders.h"
#include "app/exit_codes.h"

namespace morva {
namespace {

std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The value of "--name VALUE" or "--name=VALUE" at args[i] (moving i past it);
// nothing when arg is not that option, an error when the value is missing.
std::optional<std::variant<std::string_view, std::string>>
OptionValue(std::span<const std::string_view> args, std::size_t& i, std::string_view name) {
    const std::string_view arg = args[i];
    if (arg == name) {
        if (i + 1 == args.size()) return std::string(name) + " needs a value";
        return args[++i];
    }
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=')
        return arg.substr(name.size() + 1);
    return std::nullopt;
}

} // namespace

std::variant<CommandLine, std::string> ParseCommandLine(std::span<const std::string_view> args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "-h" || arg == "--help") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--fullscreen") {
            line.fullscreen = true;
        } else if (auto scaleValue = OptionValue(args, i, "--scale")) {
            if (auto* error = std::get_if<std::string>(&*scaleValue)) return std::move(*error);
            const std::string_view value = std::get<std::string_view>(*scaleValue);
            const auto scale = WholeNumber(value);
            if (!scale || *scale < 1 || *scale > kLargestScale)
                return "--scale takes a whole number from 1 to " + std::to_string(kLargestScale) +
                       ", not '" + std::string(value) + "'";
            line.scale = *scale;
        } else if (auto pathValue = OptionValue(args, i, "--window-path")) {
            if (auto* error = std::get_if<std::string>(&*pathValue)) return std::move(*error);
            const std::string_view value = std::get<std::string_view>(*pathValue);
            line.windowPath = ParseWindowPath(value);
            if (!line.windowPath)
                return "--window-path takes surface, renderer or auto, not '" + std::string(value) +
                       "'";
        } else if (arg.starts_with("-")) {
            return "unknown option '" + std::string(arg) + "'";
        } else {
            return "unexpected argument '" + std::string(arg) + "'";
        }
    }
    return line;
}

std::string UsageText(const std::vector<std::filesystem::path>& dataFolders) {
    return "Usage: morva2 [--fullscreen] [--scale N] [--window-path PATH]\n"
           "       morva2 --help | --version\n"
           "\n"
           "MORVA issue #2, a 1993 PC disk magazine, in a window. It asks in the\n"
           "terminal whether to play music, then opens its window.\n"
           "\n"
           "Options:\n"
           "  -h, --help          this text\n"
           "  --version           the program's version\n"
           "  --fullscreen        open full screen (Alt+Enter switches back)\n"
           "  --scale N           a window N times 656x496, N from 1 to 8, at most\n"
           "                      the largest that fits (default: as it was left,\n"
           "                      else the largest that fits the desktop)\n"
           "  --window-path PATH  how the picture reaches the window: surface (no\n"
           "                      OpenGL), renderer (SDL's accelerated renderer) or\n"
           "                      auto (the default: by what the system offers)\n"
           "\n"
           "Keys:\n"
           "  menu      arrows move the cursor, Enter opens the article, X quits\n"
           "  article   Up / Down scroll smoothly until the next key (a key pressed\n"
           "            while it slides only stops it), PgUp PgDn Home End jump,\n"
           "            Esc or the key left of 1 goes back to the menu\n"
           "  window    Alt+Enter full screen, Ctrl+F5 screenshot into the current\n"
           "            folder (else the pictures folder, else $HOME), closing the\n"
           "            window quits\n"
           "\n" +
           FilesSection(dataFolders) +
           "The window's size and full screen are kept in\n"
           "$XDG_CONFIG_HOME/morva2/window.conf (else ~/.config/morva2/).\n"
           "\n" +
           ExitCodeSection(kWindowExitCodes) +
           "\n"
           "See morva2(6).\n";
}

} // namespace morva
