#include "platform/music/module_kit.h"

#include <string_view>

#include "platform/files/file_access.h"
#include "platform/pc/dos_files.h"

namespace morva {

ModuleKit::ModuleKit(std::filesystem::path folder, std::unique_ptr<ModulePlayer> player,
                     DeviceOpened opened)
    : folder_(std::move(folder)), player_(std::move(player)), opened_(std::move(opened)) {}

ModuleKit::~ModuleKit() {
    FreeModule();
}

void ModuleKit::SoundSetupDialog(Console& console) {
    player_->MusicWanted();
    choice_ = RunSoundSetup(console);
}

void ModuleKit::InitSoundDevice(Console& console) {
    if (deviceOpen_) return;
    const AudioFormat format = FormatFor(choice_);
    std::string error;
    deviceOpen_ = player_->Open(choice_, format, error);
    if (!deviceOpen_) {
        Warn(NoAudioDeviceWarning(error), console);
    } else if (opened_) {
        opened_(choice_, format);
    }
}

bool ModuleKit::LoadModule(std::string_view name, Console& console) {
    player_->BeforeLookingFor(name);
    const auto path = FindDosFile(folder_, name);
    if (!path) return false;
    if (playing_) return true; // never replaced under a playing tune
    FreeModule();
    // The size is checked before anything is read: a huge file is refused at once.
    // The file is read and closed; from here on the player holds the module itself.
    std::string readProblem;
    const auto bytes = ReadWholeFile(*path, kMostModuleBytes, readProblem);
    const std::string problem =
        bytes ? player_->Load({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()})
              : "it " + readProblem;
    if (!problem.empty()) {
        Warn(ModuleWarning(name, problem), console);
        return true;
    }
    loaded_ = true;
    return true;
}

void ModuleKit::StartMusic() {
    if (playing_ || !loaded_ || !deviceOpen_) return;
    playing_ = player_->Start();
}

void ModuleKit::StopMusic() {
    if (playing_) player_->Stop();
    playing_ = false;
}

void ModuleKit::FreeModule() {
    StopMusic(); // never leaves a tune playing without a module
    if (loaded_) player_->Free();
    loaded_ = false;
}

void ModuleKit::Warn(const std::string& line, Console& console) {
    console.Write(line);
    std::string_view shown = line;
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r'))
        shown.remove_suffix(1);
    player_->Warned(shown);
}

} // namespace morva
