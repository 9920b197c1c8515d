// Placeholder until the fades are built.
#include "screen/palette_fades.h"

namespace morva {

void FadeTextIn(Pc& pc, ScreenState&) { pc.WaitRetrace(); }
void FadeTextOut(Pc& pc, ScreenState&) { pc.WaitRetrace(); }

} // namespace morva
