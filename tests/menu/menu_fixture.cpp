/*
 * Sets up a menu on the emulated adapter, draws its page with or without the cursor, and copies
 * the first 38400 bytes of all four planes. FreshScreen does this on a machine of its own, so a
 * test can compare a screen reached by many moves with a clean drawing.
 */
#include "tests/menu/menu_fixture.h"

#include "menu/menu_navigation.h"
#include "menu/menu_page.h"
#include "screen/cursor_sprite.h"
#include "screen/glyph_lines.h"

namespace morva::testing {

MenuMachine::MenuMachine(MenuCursor cursor) {
    m.EnterTextPlaneState();
    for (std::size_t i = 0; i < 38400; ++i) {
        m.adapter.MutablePlane(0)[i] = static_cast<std::uint8_t>(i * 5 + i / 80);
        m.adapter.MutablePlane(1)[i] = static_cast<std::uint8_t>(i * 3 + 17);
    }
    // The order matters: the conversion works in place on the block just loaded, and DrawPage
    // expects glyphs there.
    LoadMenuBlock(menu);
    ConvertToGlyphs(menu.block);
    menu.cursor = cursor;
}

void MenuMachine::DrawPage() {
    const std::span<const std::uint8_t> block(menu.block);
    DrawHeaderLine(m.pc, screen, block.subspan(kMenuRows * kLineGlyphs));
    for (int i = 0; i < 22; ++i)
        DrawMenuRow(m.pc, screen, menu, i, menu.cursor.topRow + i);
}

void MenuMachine::DrawFresh() {
    DrawPage();
    DrawCursor(m.pc, screen, CursorCell(menu.cursor));
}

Planes MenuMachine::Snapshot() const {
    Planes out;
    for (int p = 0; p < 4; ++p)
        out[p].assign(m.adapter.Plane(p).begin(), m.adapter.Plane(p).begin() + 38400);
    return out;
}

Planes FreshScreen(MenuCursor cursor) {
    MenuMachine fresh(cursor);
    fresh.DrawFresh();
    return fresh.Snapshot();
}

} // namespace morva::testing
