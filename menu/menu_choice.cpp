#include "menu/menu_choice.h"

#include <algorithm>

#include "menu/menu_navigation.h"
#include "menu/menu_page.h"
#include "screen/glyph_lines.h"

namespace morva {

MenuChoice ChoiceUnderCursor(const MenuState& menu) {
    // The menu keeps its cursor on the page and on a title; held to the page here all
    // the same, so that no byte outside the menu block is ever shown.
    const int row = std::clamp(menu.cursor.line + menu.cursor.topRow, 0, int(kMenuRows) - 1);
    const std::uint16_t column = menu.cursor.column == kRightColumn ? kRightColumn : kLeftColumn;
    MenuChoice choice;
    choice.title =
        std::span(menu.block)
            .subspan(std::size_t(row) * kLineGlyphs + column, std::size_t{kHeaderGlyphs});
    choice.entryWord = MenuEntryWord(row, column);
    return choice;
}

} // namespace morva
