#pragma once
// The kit's sound set-up: the devices it offers, the console dialog that picks one
// with its port, IRQ and replay rate, and the output format that fits the choice.
#include <string>
#include <string_view>

#include "platform/music/audio_output.h"
#include "platform/pc/console.h"

namespace morva {

enum class SoundDevice {
    kDacLpt1 = 1, // sample player (DAC) on the first printer port
    kDacLpt2 = 2, // ... on the second printer port
    kSoundBlaster = 3,
    kPcSpeaker = 4,
    kDacBothPorts = 5, // one sample player on each port, left and right
    kSoundBlasterPro = 6,
    kStereoDacLpt1 = 7, // stereo sample player on the first printer port
    kStereoDacLpt2 = 8,
};

struct SoundChoice {
    SoundDevice device = SoundDevice::kSoundBlaster;
    int port = 0x220;  // only asked for the two cards; changes nothing here
    int irq = 7;       // likewise
    int rate = 44'100; // nominal replay rate in Hz, as offered in the dialog
};

// libxmp mixes at most this many samples per second; a higher choice renders at it.
inline constexpr int kHighestRenderRate = 49'170;

bool IsStereo(SoundDevice device);
bool IsSoundCard(SoundDevice device);
std::string_view DeviceName(SoundDevice device);

// Prints the set-up menu, reads the answers without echo, echoes each accepted
// key with a line break and ignores any other key. Returns once the rate is chosen.
SoundChoice RunSoundSetup(Console& console);

// The output format for a choice: 8-bit unsigned, mono or stereo, at the chosen
// rate (capped at what libxmp can render).
AudioFormat FormatFor(const SoundChoice& choice);

// The kit's one-line warnings: no output could be opened (the reason may be empty),
// and a module file that cannot be played.
std::string NoAudioDeviceWarning(std::string_view reason);
std::string ModuleWarning(std::string_view name, std::string_view reason);

} // namespace morva
