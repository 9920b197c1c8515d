#pragma once
// Moving the menu cursor over the titles, scrolling the page where it would leave
// its band of lines.
#include <cstdint>

#include "menu/menu_state.h"
#include "platform/pc/pc.h"
#include "screen/screen_state.h"

namespace morva {

enum class MenuDirection : std::uint8_t { Left = 0, Right = 1, Up = 2, Down = 3 };

inline constexpr std::uint16_t kLeftColumn = 2;   // byte column of the left cursor cell
inline constexpr std::uint16_t kRightColumn = 40; // and of the right one

// The video offset the cursor is drawn at: glyph row 4 of the cursor's window line,
// at its column.
std::uint16_t CursorCell(const MenuCursor& cursor);

// Page row r as a TextLine of the (converted) menu block.
void DrawMenuRow(Pc& pc, ScreenState& screen, const MenuState& menu, int windowLine, int row);

// Changes the cursor and the screen, or nothing when there is nowhere to go.
void MoveMenuCursor(Pc& pc, ScreenState& screen, MenuState& menu, MenuDirection direction);

} // namespace morva
