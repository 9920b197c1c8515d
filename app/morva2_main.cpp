// morva2: the magazine in a window, its console in the terminal it was started from,
// its music through the system's sound.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "app/data_folders.h"
#include "app/exit_codes.h"
#include "flow/magazine_files.h"
#include "flow/program_run.h"
#include "platform/files/file_access.h"
#include "platform/music/xmp_kit.h"
#include "platform/pc/assembled_pc.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/user_folders.h"
#include "platform/sdl/window_settings.h"
#include "platform/sdl/x11_errors.h"

namespace {

using namespace morva;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

UserEnvironment TheUser() {
    std::error_code ec;
    std::filesystem::path current = std::filesystem::current_path(ec);
    if (ec) current = ".";
    return {Environment("HOME"), Environment("XDG_CONFIG_HOME"), current};
}

// The window as the command line asks, and as it was left last time where the
// command line does not say: a --scale opens a window of that size.
WindowOptions WindowFor(const CommandLine& line, const std::optional<WindowState>& remembered) {
    WindowOptions window{line.fullscreen, line.scale};
    window.path = line.windowPath;
    if (remembered && line.scale == 0) {
        window.fullscreen = window.fullscreen || remembered->fullscreen;
        window.rememberedWidth = remembered->width;
        window.rememberedHeight = remembered->height;
    }
    return window;
}

// Where the program looks for its files, and what it found.
struct DataPlaces {
    std::vector<std::filesystem::path> folders;
    std::optional<std::filesystem::path> data;   // the folder with the data file
    std::optional<std::filesystem::path> module; // the folder with the music
};

// One line for the user once the sound set-up's device is open: whatever the
// set-up offered, the sound goes to the system's own audio output.
void SayWhereTheSoundGoes(const SoundChoice& choice, const AudioFormat& format) {
    std::string rate = std::to_string(choice.rate) + " Hz";
    if (format.rate != choice.rate) rate += " (mixed at " + std::to_string(format.rate) + " Hz)";
    std::fprintf(stderr,
                 "morva2: the %s at %s plays through the system's audio output (SDL's %s driver)\n",
                 std::string(DeviceName(choice.device)).c_str(), rate.c_str(),
                 CurrentAudioDriverName().c_str());
}

// The magazine from start to end, reading its files from the folder; the
// program's own return code.
int RunIn(const DataPlaces& places, const std::filesystem::path& shotFolder,
          const WindowOptions& window, EndingSignals& signals) {
    const std::filesystem::path& folder = places.data.value_or(places.folders.front());
    SdlAudioOutput output;
    AssembledPc<SdlHost, XmpKit> machine(
        {folder},
        [&] { return XmpKit(places.module.value_or(folder), output, SayWhereTheSoundGoes); },
        [&](KeyboardBuffer& keys, const VgaAdapter& adapter) {
            return SdlHost(keys, adapter, shotFolder, window);
        });
    machine.host.TakeEndingSignals(signals);
    const int code = RunProgramToExit(machine.pc);
    // A window destroyed from outside, or a signal, ended it as a close does.
    if (code == kExitNormal && machine.host.EndCode()) return *machine.host.EndCode();
    return code;
}

// What was printed counts only once standard output has taken it: a program that
// could not finish a write does not end with 0.
int CheckedEnd(int code) {
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return code;
    if (errno != 0)
        std::fprintf(stderr, "morva2: standard output: write failed (%s)\n", std::strerror(errno));
    else
        std::fputs("morva2: standard output: write failed\n", stderr);
    return code == kExitNormal ? kExitOutputFailed : code;
}

} // namespace

// What can escape main is std::bad_alloc, or a std::filesystem_error from the folder
// lookup; std::terminate then names it on standard error and ends the program with
// SIGABRT, never with a code that the exit table gives another meaning.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
    EndingSignals signals; // before any other thread starts
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = ParseCommandLine(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        WarnLine("morva2: " + *error + " (morva2 --help lists the options)");
        return kExitBadCommandLine;
    }
    const CommandLine& line = std::get<CommandLine>(parsed);
    if (line.help) {
        std::fputs(UsageText(LookInFolders()).c_str(), stdout);
        return CheckedEnd(kExitNormal);
    }
    if (line.version) {
        std::printf("morva2 %s\n", MORVA_VERSION);
        return CheckedEnd(kExitNormal);
    }

    const UserEnvironment user = TheUser();
    for (const std::string& warning : UserFolderWarnings(user))
        WarnLine(warning);
    const std::optional<std::filesystem::path> config = ConfigFolder(user);
    std::optional<WindowState> remembered;
    bool keepSettings = config.has_value();
    if (config) {
        std::string warning;
        remembered = LoadWindowSettings(WindowSettingsFile(*config), warning, &keepSettings);
        if (!warning.empty()) WarnLine(warning);
    }
    DataPlaces places{LookInFolders(), std::nullopt, std::nullopt};
    places.data = FirstFolderWith(places.folders, kDataFileName);
    places.module = FirstFolderWith(places.folders, kModuleName);
    if (!StartVideo()) return kExitNoDisplay;
    WindowState left;
    WindowOptions window = WindowFor(line, remembered);
    window.closedAs = &left;
    const auto keepWindowSettings = [&] {
        std::string error;
        if (keepSettings && left.width > 0 &&
            !SaveWindowSettings(WindowSettingsFile(*config), left, error))
            WarnLine("morva2: window settings not kept: " + error);
    };
    EndWhenXConnectionLost(keepWindowSettings);
    // Without the data file anywhere the program runs in the first folder and says
    // so in its own words; the line after it says where it was looked for, and the
    // same for the music.
    const int code = RunIn(places, ShotFolder(user), window, signals);
    StopVideo();
    if (code == kExitDataFileMissing)
        for (const std::string& said : CannotOpenLines(kDataFileName, places.folders, places.data))
            WarnLine(said);
    if (!places.module && code == kExitModuleMissing)
        WarnLine(NotFoundLine(kModuleName, places.folders));
    keepWindowSettings();
    return CheckedEnd(code);
}
