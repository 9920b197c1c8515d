// The built-in table of contents: the block is copied into the state, where start-up
// converts it to glyph indices; the entry table is read in place.
#include "menu/menu_page.h"

#include <algorithm>

#include "menu/menu_navigation.h"
#include "menu/menu_page_data.h"

namespace morva {

void LoadMenuBlock(MenuState& menu) {
    std::copy(kMenuPageBlock.begin(), kMenuPageBlock.end(), menu.block.begin());
}

std::int16_t MenuEntryWord(int row, std::uint16_t column) {
    if (row < 0 || row >= static_cast<int>(kMenuRows)) return -1;
    const std::size_t side = column == kLeftColumn ? 0 : 1;
    return kMenuEntryTable[2 * static_cast<std::size_t>(row) + side];
}

} // namespace morva
