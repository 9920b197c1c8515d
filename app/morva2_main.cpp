// morva2: the magazine in a window, its console in the terminal it was started from,
// its music through the system's sound.
#include <filesystem>
#include <memory>

#include "flow/exit_codes.h"
#include "flow/magazine.h"
#include "platform/emulated_pc.h"
#include "platform/music/xmp_kit.h"
#include "platform/sdl/host_exit_codes.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_video.h"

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
    StopVideo();
    return code;
}
