#pragma once
// What Enter chose in the menu, as a small value for whatever shows it.
#include <cstdint>
#include <span>

#include "menu/menu_state.h"

namespace morva {

struct MenuChoice {
    std::span<const std::uint8_t> title; // the header line's glyphs, from the cursor's title on
    std::int16_t entryWord = -1; // byte offset of its ArticleEntry in the directory; -1: none
};

// The title and entry word of the cell under the cursor (a view into the menu block).
MenuChoice ChoiceUnderCursor(const MenuState& menu);

} // namespace morva
