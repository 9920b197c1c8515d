// The arrow keys in the menu. Up and Down step to the next title of the column or
// jump five rows over a section box; the cursor stays on window lines 3..19 and the
// page scrolls instead where a move would take it out of that band.
#include "menu/menu_navigation.h"

#include <span>

#include "menu/menu_page.h"
#include "menu/menu_scroll.h"
#include "screen/cursor_sprite.h"
#include "screen/glyph_lines.h"
#include "screen/text_window.h"

namespace morva {
namespace {

constexpr int kFirstEntryRow = 3;      // Up does nothing here, in either column
constexpr int kLastEntryRowLeft = 26;  // Down does nothing from here in the left column
constexpr int kLastEntryRowRight = 24; // and from here in the right one
constexpr int kJumpRows = 5;           // last title of a section to the next first title
constexpr int kBandTop = 3;            // the cursor's band of window lines
constexpr int kBandBottom = 19;
constexpr int kUpperJumpThreshold = 8;  // a jump up from here or below moves the cursor
constexpr int kLowerJumpThreshold = 14; // a jump down from here or above moves the cursor
constexpr int kJumpBytes = kJumpRows * kWindowLineBytes; // 8000
constexpr int kCursorCellRow = 4; // the cursor cell lies on glyph row 4 of its line
constexpr int kCursorCellBase = kWindowStart + kCursorCellRow * kRowBytes;        // 3360: line 0
constexpr int kBandTopCell = kCursorCellBase + kBandTop * kWindowLineBytes;       // 8160
constexpr int kBandBottomCell = kCursorCellBase + kBandBottom * kWindowLineBytes; // 33760

std::uint16_t Cell(int offset) {
    return static_cast<std::uint16_t>(offset);
}

int SelectedRow(const MenuCursor& c) {
    return c.topRow + c.line;
}

bool HasEntry(int row, std::uint16_t column) {
    return MenuEntryWord(row, column) != -1;
}

void MoveAcross(Pc& pc, ScreenState& screen, MenuCursor& c, std::uint16_t from, std::uint16_t to) {
    if (c.column != from || !HasEntry(SelectedRow(c), to)) return;
    c.column = to;
    EraseCursor(pc, screen, Cell(c.line * kWindowLineBytes + kCursorCellBase + from));
    DrawCursor(pc, screen, Cell(c.line * kWindowLineBytes + kCursorCellBase + to));
}

void MoveUp(Pc& pc, ScreenState& screen, MenuState& menu) {
    MenuCursor& c = menu.cursor;
    const int row = SelectedRow(c);
    if (row == kFirstEntryRow) return;
    const std::uint16_t cell = CursorCell(c);
    EraseCursor(pc, screen, cell);
    if (HasEntry(row - 1, c.column)) {
        if (c.line > kBandTop) {
            --c.line;
            DrawCursor(pc, screen, Cell(cell - kWindowLineBytes));
            return;
        }
        ScrollTextWindowLine(pc, ContentMove::Down);
        --c.topRow;
        DrawMenuRow(pc, screen, menu, 0, c.topRow);
        DrawCursor(pc, screen, Cell(kBandTopCell + c.column));
        return;
    }
    if (c.line >= kUpperJumpThreshold) {
        c.line = static_cast<std::uint8_t>(c.line - kJumpRows);
        DrawCursor(pc, screen, Cell(cell - kJumpBytes));
        return;
    }
    const int n = kUpperJumpThreshold - c.line;
    c.topRow = static_cast<std::uint16_t>(c.topRow - n);
    ShiftTextWindow(pc, n, ContentMove::Down);
    for (int i = 0; i < n; ++i)
        DrawMenuRow(pc, screen, menu, i, c.topRow + i);
    DrawCursor(pc, screen, Cell(kBandTopCell + c.column));
    c.line = kBandTop;
}

void MoveDown(Pc& pc, ScreenState& screen, MenuState& menu) {
    MenuCursor& c = menu.cursor;
    const int row = SelectedRow(c);
    if ((c.column == kLeftColumn && row >= kLastEntryRowLeft) ||
        (c.column == kRightColumn && row >= kLastEntryRowRight))
        return;
    const std::uint16_t cell = CursorCell(c);
    EraseCursor(pc, screen, cell);
    if (HasEntry(row + 1, c.column)) {
        if (c.line < kBandBottom) {
            ++c.line;
            DrawCursor(pc, screen, Cell(cell + kWindowLineBytes));
            return;
        }
        ScrollTextWindowLine(pc, ContentMove::Up);
        ++c.topRow;
        DrawMenuRow(pc, screen, menu, kWindowLines - 1, c.topRow + kWindowLines - 1);
        DrawCursor(pc, screen, Cell(kBandBottomCell + c.column));
        return;
    }
    if (c.line <= kLowerJumpThreshold) {
        c.line = static_cast<std::uint8_t>(c.line + kJumpRows);
        DrawCursor(pc, screen, Cell(cell + kJumpBytes));
        return;
    }
    const int n = c.line - kLowerJumpThreshold;
    c.topRow = static_cast<std::uint16_t>(c.topRow + n);
    ShiftTextWindow(pc, n, ContentMove::Up);
    for (int i = kWindowLines - n; i < kWindowLines; ++i)
        DrawMenuRow(pc, screen, menu, i, c.topRow + i);
    DrawCursor(pc, screen, Cell(kBandBottomCell + c.column));
    c.line = kBandBottom;
}

} // namespace

std::uint16_t CursorCell(const MenuCursor& cursor) {
    return Cell(cursor.line * kWindowLineBytes + kCursorCellBase + cursor.column);
}

void DrawMenuRow(Pc& pc, ScreenState& screen, const MenuState& menu, int windowLine, int row) {
    const std::span<const std::uint8_t> block(menu.block);
    DrawWindowLine(pc, screen, windowLine,
                   block.subspan(static_cast<std::size_t>(row) * kLineGlyphs, kLineGlyphs));
}

void MoveMenuCursor(Pc& pc, ScreenState& screen, MenuState& menu, MenuDirection direction) {
    switch (direction) {
    case MenuDirection::Left: MoveAcross(pc, screen, menu.cursor, kRightColumn, kLeftColumn); break;
    case MenuDirection::Right:
        MoveAcross(pc, screen, menu.cursor, kLeftColumn, kRightColumn);
        break;
    case MenuDirection::Up: MoveUp(pc, screen, menu); break;
    case MenuDirection::Down: MoveDown(pc, screen, menu); break;
    }
}

} // namespace morva
