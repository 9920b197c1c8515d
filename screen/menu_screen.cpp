// Placeholder until the menu screen is built.
#include "screen/menu_screen.h"

namespace morva {

void SetMenuMode(Pc& pc) { pc.SetVideoMode(kModePlanar640); }
void BlankMenuPalette(Pc&) {}
void DrawMenuBackground(Pc&) {}
void ShowMenuPalette(Pc&) {}

} // namespace morva
