#include "platform/web/web_kit.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/music/pc_speaker.h"

namespace morva {

WebKit::~WebKit() {
    FreeModule();
}

void WebKit::SoundSetupDialog(Console& console) {
    choice_ = RunSoundSetup(console);
}

void WebKit::InitSoundDevice(Console& console) {
    if (deviceOpen_) return;
    const AudioFormat format = FormatFor(choice_);
    // 8-bit samples have 256 steps; the speaker's pulses fewer still.
    const int levels = choice_.device == SoundDevice::kPcSpeaker ? SpeakerLevels(format.rate) : 256;
    std::string error;
    deviceOpen_ = page_.OpenAudio(format.rate, format.channels, levels, error);
    if (!deviceOpen_) {
        const std::string warning = NoAudioDeviceWarning(error);
        console.Write(warning);
        page_.Warning(warning);
    }
}

bool WebKit::LoadModule(std::string_view name, Console& console) {
    const auto path = FindDosFile(folder_, name);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return false;
    std::ifstream file(*path, std::ios::binary);
    if (!file) return false;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    if (playing_) return true; // never replaced under a playing tune
    FreeModule();
    // Without a device there is nothing to play it on; the file still had to be there.
    if (!deviceOpen_) return true;
    const std::string problem =
        bytes.empty() ? std::string("not a module the player knows") : page_.LoadMusic(bytes);
    if (!problem.empty()) {
        const std::string warning = ModuleWarning(name, problem);
        console.Write(warning);
        page_.Warning(warning);
        return true;
    }
    loaded_ = true;
    return true;
}

void WebKit::StartMusic() {
    if (playing_ || !loaded_ || !deviceOpen_) return;
    page_.StartMusic();
    playing_ = true;
}

void WebKit::StopMusic() {
    if (playing_) page_.StopMusic();
    playing_ = false;
}

void WebKit::FreeModule() {
    StopMusic();
    if (loaded_) page_.FreeMusic();
    loaded_ = false;
}

} // namespace morva
