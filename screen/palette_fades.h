#pragma once
// Fading the plane-3 text in and out through DAC entries 4..15.
#include "platform/pc.h"
#include "screen/screen_state.h"

namespace morva {

void FadeTextIn(Pc& pc, ScreenState& screen);
void FadeTextOut(Pc& pc, ScreenState& screen);

} // namespace morva
