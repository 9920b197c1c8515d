#pragma once
// The built-in table of contents: the menu block and its entry table.
#include <cstdint>

#include "menu/menu_state.h"

namespace morva {

// Copies the built-in menu block (CP437 characters) into the state.
void LoadMenuBlock(MenuState& menu);

// The entry word of page row `row` (0..28) for `column` 2 (left) or 40 (right): the
// byte offset of an ArticleEntry in the directory, or -1 where the cell has no title.
std::int16_t MenuEntryWord(int row, std::uint16_t column);

} // namespace morva
