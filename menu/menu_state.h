#pragma once
// The table of contents as it lives while the program runs: the menu block (the
// page rows, the header line and its end bytes; glyph indices after start-up) and
// the cursor.
#include <array>
#include <cstddef>
#include <cstdint>

#include "menu/menu_block.h"

namespace morva {

struct MenuCursor {
    std::uint8_t line = 3;
    std::uint16_t column = 2;
    std::uint16_t topRow = 0;
};

struct MenuState {
    std::array<std::uint8_t, kMenuBlockSize> block{}; // filled from the built-in page
    MenuCursor cursor;
};

} // namespace morva
