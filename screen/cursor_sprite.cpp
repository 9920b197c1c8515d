// Placeholder until the cursor is built.
#include "screen/cursor_sprite.h"

namespace morva {

void DrawCursor(Pc& pc, ScreenState&, std::uint16_t) { pc.WaitRetrace(); }
void EraseCursor(Pc& pc, ScreenState&, std::uint16_t) { pc.WaitRetrace(); }

} // namespace morva
