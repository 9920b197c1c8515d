// Placeholder until the menu page is built.
#include "menu/menu_page.h"

namespace morva {

void LoadMenuBlock(MenuState& menu) { menu.block.fill(' '); }
std::int16_t MenuEntryWord(int, std::uint16_t) { return -1; }

} // namespace morva
