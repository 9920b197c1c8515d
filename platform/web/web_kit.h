#pragma once
// The music kit in the browser: the kit's own console set-up dialog, an audio output
// on the page at the chosen rate with the device's 8-bit mono or stereo character,
// "morva2.mod" played by the page's module player. Its warnings are written to the
// console and shown by the page as well.
#include <filesystem>
#include <string>

#include "platform/music/sound_setup.h"
#include "platform/pc/music_kit.h"
#include "platform/web/page.h"

namespace morva {

class WebKit final : public MusicKit {
  public:
    // folder: where the module is looked up (DOS name rules).
    WebKit(std::filesystem::path folder, Page& page) : folder_(std::move(folder)), page_(page) {}
    ~WebKit() override;

    void SoundSetupDialog(Console& console) override;
    void InitSoundDevice(Console& console) override;
    bool LoadModule(std::string_view name, Console& console) override;
    void StartMusic() override;
    void StopMusic() override;
    void FreeModule() override;

  private:
    // On the console and in the page's warning line.
    void Warn(const std::string& line, Console& console);

    std::filesystem::path folder_;
    Page& page_;
    SoundChoice choice_;
    bool deviceOpen_ = false;
    bool loaded_ = false;
    bool playing_ = false;
};

} // namespace morva
