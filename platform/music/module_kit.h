#pragma once
// The music kit's rules, once for every player: the set-up dialog, a device opened
// once, a module found by its DOS name and read bounded, never replaced under a
// playing tune, played only when loaded on an open device, stopped before it is
// freed. The warnings go to the console (and to the player, which may show them).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/music/module_player.h"
#include "platform/music/sound_setup.h"
#include "platform/pc/music_kit.h"

namespace morva {

class ModuleKit : public MusicKit {
  public:
    // Called once the output has opened for the set-up's choice, in the format the
    // kit plays (the window program tells its user where the sound goes).
    using DeviceOpened = std::function<void(const SoundChoice&, const AudioFormat&)>;

    // folder: where the module is looked up (DOS name rules).
    ModuleKit(std::filesystem::path folder, std::unique_ptr<ModulePlayer> player,
              DeviceOpened opened = {});
    ~ModuleKit() override;
    ModuleKit(const ModuleKit&) = delete;
    ModuleKit& operator=(const ModuleKit&) = delete;

    void SoundSetupDialog(Console& console) final;
    void InitSoundDevice(Console& console) final;
    bool LoadModule(std::string_view name, Console& console) final;
    void StartMusic() final;
    void StopMusic() final;
    void FreeModule() final;

  private:
    void Warn(const std::string& line, Console& console);

    std::filesystem::path folder_;
    std::unique_ptr<ModulePlayer> player_;
    DeviceOpened opened_;
    SoundChoice choice_;
    bool deviceOpen_ = false;
    bool loaded_ = false;
    bool playing_ = false;
};

} // namespace morva
