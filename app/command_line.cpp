#include "app/command_line.h"

#include <optional>
#include <utility>

#include "app/data_folders.h"
#include "app/exit_codes.h"
#include "app/option_reader.h"

namespace morva {
namespace {

constexpr OptionSpec kOptions[] = {
    {"--help", false, "-h"}, {"--version"},           {"--fullscreen"},
    {"--scale", true},       {"--window-path", true},
};

// Takes one option's value into line; the error names the option and the value.
std::optional<std::string> Take(CommandLine& line, const GivenOption& option) {
    if (option.name == "--help") {
        line.help = true;
    } else if (option.name == "--version") {
        line.version = true;
    } else if (option.name == "--fullscreen") {
        line.fullscreen = true;
    } else if (option.name == "--scale") {
        const auto scale = WholeNumberIn(option.value, 1, kLargestScale);
        if (!scale)
            return "--scale takes a whole number from 1 to " + std::to_string(kLargestScale) +
                   ", not '" + std::string(option.value) + "'";
        line.scale = *scale;
    } else if (option.name == "--window-path") {
        line.windowPath = ParseWindowPath(option.value);
        if (!line.windowPath)
            return "--window-path takes surface, renderer or auto, not '" +
                   std::string(option.value) + "'";
    }
    return std::nullopt;
}

} // namespace

std::variant<CommandLine, std::string> ParseCommandLine(std::span<const std::string_view> args) {
    auto given = ReadArguments(args, kOptions);
    if (auto* error = std::get_if<std::string>(&given)) return std::move(*error);
    const GivenArguments& read = std::get<GivenArguments>(given);
    if (!read.operands.empty())
        return "unexpected argument '" + std::string(read.operands.front()) + "'";
    CommandLine line;
    for (const GivenOption& option : read.options)
        if (auto error = Take(line, option)) return std::move(*error);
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
           "A value follows its option (--scale 2) or is joined by '=' (--scale=2).\n"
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
