// The arrow cursor: drawn over all four planes after saving what it covers, erased by
// putting that back. Both leave the adapter writing and reading plane 3.
#include "screen/cursor_sprite.h"

#include "screen/cursor_picture.h"
#include "screen/text_window.h"

namespace morva {
namespace {

constexpr std::uint16_t kCellToTop = 2 * kRowBytes + 1; // 161: two pixel rows up, one byte left

std::uint16_t SpriteByte(std::uint16_t cell, int r, int k) {
    return static_cast<std::uint16_t>(cell - kCellToTop + kRowBytes * r + k);
}

std::size_t DataIndex(int plane, int r, int k) {
    return static_cast<std::size_t>((plane * kCursorRows + r) * kCursorRowBytes + k);
}

std::size_t MaskIndex(int r, int k) {
    return static_cast<std::size_t>(r * kCursorRowBytes + k);
}

template <typename Each> void ForEachByte(Each each) {
    for (int r = 0; r < kCursorRows; ++r)
        for (int k = 0; k < kCursorRowBytes; ++k)
            each(r, k);
}

} // namespace

void DrawCursor(Pc& pc, ScreenState& screen, std::uint16_t cell) {
    auto& saved = screen.cursorSaveArea;
    for (int p = 0; p < kCursorPlanes; ++p) {
        pc.SetReadMap(static_cast<std::uint8_t>(p));
        ForEachByte([&](int r, int k) {
            saved[DataIndex(p, r, k)] = pc.ReadVideo(SpriteByte(cell, r, k));
        });
    }
    pc.WaitRetrace();
    // Cut the arrow's shape out of planes 0 and 1.
    for (int p = 0; p < 2; ++p) {
        pc.SetMapMask(PlaneMask(p));
        ForEachByte([&](int r, int k) {
            pc.WriteVideo(SpriteByte(cell, r, k),
                          static_cast<std::uint8_t>(saved[DataIndex(p, r, k)] &
                                                    kCursorMask[MaskIndex(r, k)]));
        });
    }
    // Add its colours to every plane.
    for (int p = 0; p < kCursorPlanes; ++p) {
        pc.SetMapMask(PlaneMask(p));
        pc.SetReadMap(static_cast<std::uint8_t>(p));
        ForEachByte([&](int r, int k) {
            const std::uint16_t at = SpriteByte(cell, r, k);
            pc.WriteVideo(at, static_cast<std::uint8_t>(pc.ReadVideo(at) |
                                                        kCursorColour[DataIndex(p, r, k)]));
        });
    }
    // The last plane was 3: the adapter is back in its text-plane state.
}

void EraseCursor(Pc& pc, ScreenState& screen, std::uint16_t cell) {
    pc.WaitRetrace();
    for (int p = 0; p < kCursorPlanes; ++p) {
        pc.SetMapMask(PlaneMask(p));
        ForEachByte([&](int r, int k) {
            pc.WriteVideo(SpriteByte(cell, r, k), screen.cursorSaveArea[DataIndex(p, r, k)]);
        });
    }
    // Map mask ends at plane 3; the read map was left at plane 3 by DrawCursor.
    static_assert(kCursorPlanes - 1 == kTextPlane);
}

} // namespace morva
