#pragma once
// The article reader with its smooth scroller.
#include "articles/reader_state.h"
#include "menu/menu_state.h"
#include "platform/pc.h"
#include "screen/screen_state.h"

namespace morva {

// Opens the article under the menu cursor and reads it until Esc or the key left of 1.
void ShowArticle(Pc& pc, ScreenState& screen, const MenuState& menu, ReaderState& reader);

} // namespace morva
