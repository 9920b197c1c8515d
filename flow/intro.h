#pragma once
// The intro screen on the 320x200 256-colour display: the picture zooms in from a
// thumbnail, the title's letters sweep in colour after colour, and all fades out.
#include <array>
#include <cstdint>
#include <span>

#include "flow/intro_assets.h"
#include "platform/pc/pc.h"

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

// The parts of ShowIntro.
// 33 zoom steps of two retraces each; picture: 300 columns of 100 pixels; buffer:
// at least 30,000 bytes, zero where no step has written yet.
void ZoomIntro(Pc& pc, std::span<std::uint8_t> buffer,
               std::span<const std::uint8_t, kIntroPictureBytes> picture);
// Brings DAC entries 22..77 from the working palette up to the title gradient, one
// level a frame, a window of entries widening by one each frame.
void SweepTitleColours(Pc& pc, IntroState& intro);

} // namespace morva
