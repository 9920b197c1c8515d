#pragma once
// The intro screen on the 320x200 256-colour display.
#include <array>
#include <cstdint>
#include <span>

#include "platform/pc.h"

namespace morva {

struct IntroState {
    // The working copy of the intro palette that the sweep and the fade change.
    std::array<std::uint8_t, 768> palette{};
};

// Sets mode 13h and runs the zoom, the title strip and the colour sweep; returns with
// the intro fully shown. buffer: the 30,000-byte intro block.
void ShowIntro(Pc& pc, IntroState& intro, std::span<std::uint8_t> buffer);
// Fades DAC entries 0..99 to black in 63 frames.
void FadeOutIntro(Pc& pc, IntroState& intro);

} // namespace morva
