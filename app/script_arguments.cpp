#include "app/script_arguments.h"

#include <charconv>

#include "app/data_folders.h"
#include "app/exit_codes.h"

namespace morva {

namespace {

template <typename Number> bool ParseNumber(std::string_view text, Number& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

std::variant<ScriptArguments, std::string>
ParseScriptArguments(std::span<const std::string_view> args) {
    ScriptArguments parsed;
    bool haveScript = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "-h" || arg == "--help") {
            parsed.help = true;
        } else if (arg == "--version") {
            parsed.version = true;
        } else if (arg == "--trace" && hasValue) {
            parsed.trace = std::string(args[++i]);
        } else if (arg == "--shots" && hasValue) {
            parsed.shots = std::string(args[++i]);
        } else if (arg == "--wav" && hasValue) {
            parsed.wav = std::string(args[++i]);
        } else if (arg == "--fail-alloc" && hasValue) {
            if (!ParseNumber(args[++i], parsed.failAlloc) || parsed.failAlloc < 1)
                return std::string("--fail-alloc needs a number from 1");
        } else if (arg == "--max-frames" && hasValue) {
            if (!ParseNumber(args[++i], parsed.maxFrames))
                return std::string("--max-frames needs a whole number");
        } else if (!arg.starts_with("-") && !haveScript) {
            parsed.script = std::string(arg);
            haveScript = true;
        } else {
            return "unexpected argument '" + std::string(arg) + "'";
        }
    }
    if (!haveScript && !parsed.help && !parsed.version) return std::string("no script given");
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
