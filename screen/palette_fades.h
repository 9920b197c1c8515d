#pragma once
// Fading the plane-3 text in and out through DAC entries 4..15.
#include <cstdint>
#include <span>

#include "platform/pc/pc.h"
#include "screen/menu_palettes.h"
#include "screen/screen_state.h"

namespace morva {

// From the hidden text colours to white, and back.
void FadeTextIn(Pc& pc, ScreenState& screen);
void FadeTextOut(Pc& pc, ScreenState& screen);

// The fade both use: entries 4..15 start at source and step one unit per frame
// toward target; one WriteDac after each retrace, the first the source itself, the
// last the target.
void FadeTextEntries(Pc& pc, ScreenState& screen,
                     std::span<const std::uint8_t, kTextFadeBytes> source,
                     std::span<const std::uint8_t, kTextFadeBytes> target);

} // namespace morva
