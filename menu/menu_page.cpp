#include "menu/menu_page.h"

namespace morva {

void LoadMenuBlock(MenuState& menu) { menu.block.fill(' '); }

} // namespace morva
