#pragma once
// The music kit's six operations, as the start-up flow calls them. The kit owns the
// module, the device and the audio thread; it shares no data with the program.
#include <cstddef>
#include <string_view>

#include "platform/pc/console.h"

namespace morva {

// No module is larger: 31 samples of 128 KB and 128 patterns of 1 KB take some 4 MB.
// A kit refuses a bigger file before reading it.
inline constexpr std::size_t kMostModuleBytes = 8 * 1024 * 1024;

class MusicKit {
  public:
    virtual ~MusicKit() = default;
    // Prints the kit's own set-up menu and reads the device, port, IRQ and replay rate.
    virtual void SoundSetupDialog(Console& console) = 0;
    // Opens the output for the chosen device; warns on the console and stays silent
    // when there is none.
    virtual void InitSoundDevice(Console& console) = 0;
    // False only when the file does not open; a file that is no module warns and
    // plays nothing.
    virtual bool LoadModule(std::string_view name, Console& console) = 0;
    virtual void StartMusic() = 0;
    virtual void StopMusic() = 0;
    virtual void FreeModule() = 0;
};

} // namespace morva
