#include "app/script_arguments.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "app/data_folders.h"
#include "app/exit_codes.h"
#include "app/option_reader.h"

namespace morva {
namespace {

constexpr OptionSpec kOptions[] = {
    {"--help", false, "-h"}, {"--version"},          {"--trace", true},      {"--shots", true},
    {"--wav", true},         {"--fail-alloc", true}, {"--max-frames", true},
};

// Takes one option's value into parsed; the error names the option and the value.
std::optional<std::string> Take(ScriptArguments& parsed, const GivenOption& option) {
    const std::string value(option.value);
    if (option.name == "--help") {
        parsed.help = true;
    } else if (option.name == "--version") {
        parsed.version = true;
    } else if (option.name == "--trace") {
        parsed.trace = value;
    } else if (option.name == "--shots") {
        parsed.shots = value;
    } else if (option.name == "--wav") {
        parsed.wav = value;
    } else if (option.name == "--fail-alloc") {
        const auto n = WholeNumberIn(option.value, 1, std::numeric_limits<int>::max());
        if (!n) return "--fail-alloc takes a whole number from 1, not '" + value + "'";
        parsed.failAlloc = *n;
    } else if (option.name == "--max-frames") {
        const auto n = WholeNumberIn<std::uint64_t>(option.value, 0,
                                                    std::numeric_limits<std::uint64_t>::max());
        if (!n) return "--max-frames takes a whole number, not '" + value + "'";
        parsed.maxFrames = *n;
    }
    return std::nullopt;
}

} // namespace

std::variant<ScriptArguments, std::string>
ParseScriptArguments(std::span<const std::string_view> args) {
    auto given = ReadArguments(args, kOptions);
    if (auto* error = std::get_if<std::string>(&given)) return std::move(*error);
    const GivenArguments& read = std::get<GivenArguments>(given);
    if (read.operands.size() > 1)
        return "unexpected argument '" + std::string(read.operands[1]) + "'";
    ScriptArguments parsed;
    for (const GivenOption& option : read.options)
        if (auto error = Take(parsed, option)) return std::move(*error);
    if (read.operands.empty()) {
        if (!parsed.help && !parsed.version) return std::string("no script given");
    } else {
        parsed.script = std::string(read.operands.front());
    }
    return parsed;
}

std::string ScriptUsageText(const std::vector<std::filesystem::path>& dataFolders) {
    return "Usage: morva2-script [--trace FILE] [--shots DIR] [--fail-alloc N] [--wav FILE]\n"
           "                     [--max-frames N] SCRIPT\n"
           "       morva2-script --help | --version\n"
           "\n"
           "Runs MORVA issue #2 headless, as fast as it can, with keys from SCRIPT:\n"
           "no window, no sound device; the console goes to standard output.\n"
           "\n"
           "Options:\n"
           "  -h, --help      this text\n"
           "  --version       the program's version\n"
           "  --trace FILE    one JSON object a line for every adapter, keyboard, DOS\n"
           "                  and music-kit operation\n"
           "  --shots DIR     where shot and dump write (default: the current folder)\n"
           "  --fail-alloc N  the N-th memory-block request fails\n"
           "  --wav FILE      the music the kit plays, in step with the frames\n"
           "  --max-frames N  end with code 3 after N frames (default 200000)\n"
           "A value follows its option (--max-frames 5) or is joined by '='\n"
           "(--max-frames=5); a SCRIPT whose name starts with - goes after --.\n"
           "\n"
           "Script lines ('#' starts a comment; lines end at LF, CR LF or CR):\n"
           "  type TEXT       each character of TEXT as a keystroke\n"
           "  key NAME        one keystroke (Up, Enter, Esc, F1, a, Shift+NAME, 0xSS...)\n"
           "  frames N        let N frames pass before the next line (after a key\n"
           "                  counted from the first retrace after it)\n"
           "  idle            wait until the program waits for a key\n"
           "  shot NAME.png   the display as a PNG, one pixel per pixel of the mode\n"
           "  dump NAME.vga   the adapter's planes, DAC and registers\n"
           "A shot or dump right after a key shows the screen before the key is\n"
           "handled: put idle or frames N between them.\n"
           "\n"
           "\n" +
           FilesSection(dataFolders) + "\n" + ExitCodeSection(kRunnerExitCodes) +
           "\n"
           "See morva2-script(6).\n";
}

} // namespace morva
