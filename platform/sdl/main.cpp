// morva2: the magazine in a window, its console in the terminal it was started from,
// its music through the system's sound.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "flow/exit_codes.h"
#include "flow/magazine.h"
#include "platform/emulated_pc.h"
#include "platform/music/xmp_kit.h"
#include "platform/sdl/host_exit_codes.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_host.h"

namespace {

// The video drivers that show a window to a user, in SDL's order of preference:
// all but those that draw into memory only (SDL would fall back to them silently).
std::string DesktopVideoDrivers() {
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (!list.empty()) list += ',';
        list += name;
    }
    return list;
}

// SDL set up for a window on the desktop; false (after one line on stderr) when
// there is no display to open it on. SDL_VIDEODRIVER in the environment still
// chooses any driver.
bool StartVideo() {
    // Ctrl+C and SIGTERM end the program with the terminal restored (terminal.cpp),
    // not with a quit event that the console phase would never see.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, DesktopVideoDrivers().c_str());
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "morva2: no display: %s\n", SDL_GetError());
        return false;
    }
    SDL_StopTextInput(); // keys only; no input method between the keyboard and us
    return true;
}

} // namespace

int main(int, char**) {
    using namespace morva;
    if (!StartVideo()) return kExitNoDisplay;

    int code = kExitNormal;
    {
        const std::filesystem::path folder = std::filesystem::current_path();
        VgaAdapter adapter;
        KeyboardBuffer keys;
        DosMemory memory(0);
        DosFiles files(folder);
        SdlAudioOutput output;
        XmpKit kit(folder, output);
        SdlHost host(keys, adapter, folder);
        EmulatedPc pc({adapter, keys, memory, files, kit, host});
        auto magazine = std::make_unique<Magazine>(pc);
        try {
            RunMagazine(*magazine);
        } catch (const ProgramExit& exit) {
            code = exit.code;
        } catch (const HostQuit&) {
            code = kExitNormal; // the window closed after the flow had shut down
        }
    }
    SDL_Quit();
    return code;
}
