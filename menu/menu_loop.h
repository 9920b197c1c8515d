#pragma once
// The table-of-contents screen in action.
#include <functional>

#include "menu/menu_choice.h"
#include "menu/menu_state.h"
#include "platform/pc/pc.h"
#include "screen/screen_state.h"

namespace morva {

// Runs the menu until X; Enter hands showArticle the choice under the cursor.
void RunMenu(Pc& pc, ScreenState& screen, MenuState& menu,
             const std::function<void(const MenuChoice&)>& showArticle);

} // namespace morva
