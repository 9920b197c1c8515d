#pragma once
// Setting up the 640x480 menu screen: mode, palettes, background and header art.
#include "platform/pc/pc.h"

namespace morva {

void SetMenuMode(Pc& pc);
void BlankMenuPalette(Pc& pc);
void DrawMenuBackground(Pc& pc);
void ShowMenuPalette(Pc& pc);

} // namespace morva
