#pragma once
// The screen-drawing routines' working storage.
#include <array>
#include <cstdint>

#include "screen/cursor_picture.h"
#include "screen/menu_palettes.h"
#include "screen/text_window.h"

namespace morva {

struct ScreenState {
    std::array<std::uint8_t, kLineGlyphs> lineBuffer{}; // shared by the three line renderers
    std::array<std::uint8_t, kTextFadeBytes> fadeWorkPalette{}; // DAC entries 4..15 during a fade
    CursorPlaneData cursorSaveArea{};                           // four planes under the cursor
};

} // namespace morva
