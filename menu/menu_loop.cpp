// The table-of-contents screen in action: draw the page and the cursor, fade the text
// in, act on keys by scan code until X.
#include "menu/menu_loop.h"

#include <span>

#include "menu/menu_navigation.h"
#include "screen/cursor_sprite.h"
#include "screen/glyph_lines.h"
#include "screen/palette_fades.h"

namespace morva {
namespace {

constexpr std::uint8_t kScanUp = 0x48;
constexpr std::uint8_t kScanDown = 0x50;
constexpr std::uint8_t kScanLeft = 0x4B;
constexpr std::uint8_t kScanRight = 0x4D;
constexpr std::uint8_t kScanEnter = 0x1C;
constexpr std::uint8_t kScanX = 0x2D;
constexpr int kWindowLines = 22;

void DrawMenu(Pc& pc, ScreenState& screen, const MenuState& menu) {
    const std::span<const std::uint8_t> block(menu.block);
    DrawHeaderLine(pc, screen, block.subspan(kMenuRows * kMenuRowLength, kMenuHeaderLength));
    for (int i = 0; i < kWindowLines; ++i) DrawMenuRow(pc, screen, menu, i, menu.cursor.topRow + i);
    DrawCursor(pc, screen, CursorCell(menu.cursor));
    FadeTextIn(pc, screen);
}

} // namespace

void RunMenu(Pc& pc, ScreenState& screen, MenuState& menu, const std::function<void()>& showArticle) {
    for (;;) {
        DrawMenu(pc, screen, menu);
        for (;;) {
            const std::uint8_t scan = pc.ReadKey().scan;
            if (scan == kScanX) return; // the cursor stays drawn, no fade
            if (scan == kScanEnter) break;
            if (scan == kScanUp) MoveMenuCursor(pc, screen, menu, MenuDirection::Up);
            else if (scan == kScanDown) MoveMenuCursor(pc, screen, menu, MenuDirection::Down);
            else if (scan == kScanLeft) MoveMenuCursor(pc, screen, menu, MenuDirection::Left);
            else if (scan == kScanRight) MoveMenuCursor(pc, screen, menu, MenuDirection::Right);
        }
        EraseCursor(pc, screen, CursorCell(menu.cursor));
        FadeTextOut(pc, screen);
        if (showArticle) showArticle();
    }
}

} // namespace morva
