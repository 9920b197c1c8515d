#pragma once
// The music kit over libxmp: the kit's rules (module_kit.h) with a player that
// renders "morva2.mod" in the output's thread, into one output that fits the chosen
// device.
#include <filesystem>

#include "platform/music/audio_output.h"
#include "platform/music/module_kit.h"

namespace morva {

class XmpKit final : public ModuleKit {
  public:
    // folder: where the module is looked up (DOS name rules); output: where it plays.
    XmpKit(std::filesystem::path folder, AudioOutput& output, DeviceOpened opened = {});
};

} // namespace morva
