// morva2: the magazine in a window, its console in the terminal it was started from,
// its music through the system's sound.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "app/data_folders.h"
#include "app/exit_codes.h"
#include "flow/program_run.h"
#include "platform/emulated_pc.h"
#include "platform/music/xmp_kit.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_video.h"

namespace {

using namespace morva;

constexpr std::string_view kDataFileName = "MORVA002.DAT";

std::vector<std::filesystem::path> LookInFolders() {
    std::error_code ec;
    std::filesystem::path current = std::filesystem::current_path(ec);
    if (ec) current = ".";
    return DataFolders(
        {current, RunningProgramFolder(), MORVA_DATA_DIR_FROM_BIN, MORVA_INSTALLED_DATA_DIR});
}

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
int RunIn(const std::filesystem::path& folder, const WindowOptions& window) {
    VgaAdapter adapter;
    KeyboardBuffer keys;
    DosMemory memory(0);
    DosFiles files(folder);
    SdlAudioOutput output;
    XmpKit kit(folder, output, SayWhereTheSoundGoes);
    // Screenshots go where the user started the program, which may not be the
    // (read-only) installed data folder.
    SdlHost host(keys, adapter, std::filesystem::current_path(), window);
    EmulatedPc pc({adapter, keys, memory, files, kit, host});
    return RunProgramToExit(pc);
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

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = ParseCommandLine(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "morva2: %s (morva2 --help lists the options)\n", error->c_str());
        return kExitBadCommandLine;
    }
    const CommandLine& line = std::get<CommandLine>(parsed);
    if (line.help) {
        std::fputs(UsageText().c_str(), stdout);
        return CheckedEnd(kExitNormal);
    }
    if (line.version) {
        std::printf("morva2 %s\n", MORVA_VERSION);
        return CheckedEnd(kExitNormal);
    }

    const auto folders = LookInFolders();
    const auto found = FirstFolderWith(folders, kDataFileName);
    if (!StartVideo()) return kExitNoDisplay;
    // Without the data file anywhere the program runs in the first folder and says
    // so in its own words; the line after it says where it was looked for.
    const int code =
        RunIn(found.value_or(folders.front()), {line.fullscreen, line.scale, line.windowPath});
    StopVideo();
    if (!found && code == kExitDataFileMissing)
        std::fprintf(stderr, "%s\n", NotFoundLine(kDataFileName, folders).c_str());
    return CheckedEnd(code);
}
