/*
 * Works out how many levels a replay rate leaves and rounds samples to them in place.
 */
#include "platform/music/pc_speaker.h"

#include <algorithm>

namespace morva {

int SpeakerLevels(int rate) {
    // 44,100 Hz gives 1,193,182 / 44,100 = 27 levels.
    return std::clamp(kSystemTimerHz / std::max(rate, 1), 2, kMostSpeakerLevels);
}

void QuantiseToLevels(std::span<std::uint8_t> samples, int levels) {
    const int steps = std::clamp(levels, 2, 256) - 1;
    for (std::uint8_t& sample : samples) {
        const int level = (sample * steps + 127) / 255;
        sample = static_cast<std::uint8_t>((level * 255 + steps / 2) / steps);
    }
}

} // namespace morva
