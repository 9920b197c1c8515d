#pragma once
// The built-in table of contents.
#include "menu/menu_state.h"

namespace morva {

// Copies the built-in menu block (CP437 characters) into the state.
void LoadMenuBlock(MenuState& menu);

} // namespace morva
