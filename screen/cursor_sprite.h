#pragma once
// The arrow cursor, drawn over all four planes with a copy of what it covers.
#include <cstdint>

#include "platform/pc/pc.h"
#include "screen/screen_state.h"

namespace morva {

void DrawCursor(Pc& pc, ScreenState& screen, std::uint16_t cell);
void EraseCursor(Pc& pc, ScreenState& screen, std::uint16_t cell);

} // namespace morva
