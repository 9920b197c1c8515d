#pragma once
// The screen-drawing routines' working storage.
#include <array>
#include <cstdint>

#include "screen/text_window.h"

namespace morva {

struct ScreenState {
    std::array<std::uint8_t, kLineGlyphs> lineBuffer{};    // shared by the three line renderers
    std::array<std::uint8_t, 36> fadeWorkPalette{};        // DAC entries 4..15 during a fade
    std::array<std::uint8_t, 4 * 13 * 3> cursorSaveArea{}; // four planes under the cursor
};

} // namespace morva
