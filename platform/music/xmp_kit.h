#pragma once
// The music kit over libxmp: its own console set-up dialog, one output that fits
// the chosen device, "morva2.mod" rendered in the output's thread.
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/music/audio_output.h"
#include "platform/music/sound_setup.h"
#include "platform/pc/music_kit.h"

namespace morva {

class XmpKit final : public MusicKit {
  public:
    // Called once the output has opened for the set-up's choice, in the format the
    // kit plays (the window program tells its user where the sound goes).
    using DeviceOpened = std::function<void(const SoundChoice&, const AudioFormat&)>;

    // folder: where the module is looked up (DOS name rules); output: where it plays.
    XmpKit(std::filesystem::path folder, AudioOutput& output, DeviceOpened opened = {});
    ~XmpKit() override;

    void SoundSetupDialog(Console& console) override;
    void InitSoundDevice(Console& console) override;
    bool LoadModule(std::string_view name, Console& console) override;
    void StartMusic() override;
    void StopMusic() override;
    void FreeModule() override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace morva
