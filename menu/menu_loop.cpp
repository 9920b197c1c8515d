// The table-of-contents screen in action: draw the page and the cursor, fade the text
// in, act on keys by scan code until X.
#include "menu/menu_loop.h"

#include <span>

#include "menu/menu_navigation.h"
#include "platform/pc/key_codes.h"
#include "screen/cursor_sprite.h"
#include "screen/glyph_lines.h"
#include "screen/palette_fades.h"
#include "screen/text_window.h"

namespace morva {
namespace {

void DrawMenu(Pc& pc, ScreenState& screen, const MenuState& menu) {
    const std::span<const std::uint8_t> block(menu.block);
    DrawHeaderLine(pc, screen, block.subspan(kMenuRows * kLineGlyphs, kMenuHeaderLength));
    for (int i = 0; i < kWindowLines; ++i)
        DrawMenuRow(pc, screen, menu, i, menu.cursor.topRow + i);
    DrawCursor(pc, screen, CursorCell(menu.cursor));
    FadeTextIn(pc, screen);
}

} // namespace

void RunMenu(Pc& pc, ScreenState& screen, MenuState& menu,
             const std::function<void(const MenuChoice&)>& showArticle) {
    for (;;) {
        DrawMenu(pc, screen, menu);
        for (;;) {
            const std::uint8_t scan = pc.ReadKey().scan;
            if (scan == scan::kX) return; // the cursor stays drawn, no fade
            if (scan == scan::kEnter) break;
            if (scan == scan::kUp)
                MoveMenuCursor(pc, screen, menu, MenuDirection::Up);
            else if (scan == scan::kDown)
                MoveMenuCursor(pc, screen, menu, MenuDirection::Down);
            else if (scan == scan::kLeft)
                MoveMenuCursor(pc, screen, menu, MenuDirection::Left);
            else if (scan == scan::kRight)
                MoveMenuCursor(pc, screen, menu, MenuDirection::Right);
        }
        EraseCursor(pc, screen, CursorCell(menu.cursor));
        FadeTextOut(pc, screen);
        if (showArticle) showArticle(ChoiceUnderCursor(menu));
    }
}

} // namespace morva
