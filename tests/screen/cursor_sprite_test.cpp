// The arrow cursor: what it draws over text and background, and that erasing it
// puts every plane back.
#include "screen/cursor_sprite.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/runtime/frame_image.h"
#include "screen/cursor_picture.h"
#include "screen/menu_palettes.h"
#include "tests/support/test_machine.h"

namespace morva {
namespace {

using Planes = std::array<std::vector<std::uint8_t>, 4>;

// Copies the first 38400 bytes of each plane, which is 80 bytes by 480 rows, the visible screen.
// Changes beyond that are not seen by tests that compare snapshots.
Planes Snapshot(const testing::TestMachine& m) {
    Planes out;
    for (int p = 0; p < 4; ++p)
        out[p].assign(m.adapter.Plane(p).begin(), m.adapter.Plane(p).begin() + 38400);
    return out;
}

// Puts a pixel's colour index together from one bit of each plane, plane 0 lowest. The leftmost
// pixel of a byte is its top bit: x = 9 is byte 1 of the row, mask 0x40.
int PixelIndex(const testing::TestMachine& m, int x, int y) {
    int index = 0;
    for (int p = 0; p < 4; ++p)
        if (m.adapter.Plane(p)[static_cast<std::size_t>(y * 80 + x / 8)] & (0x80 >> (x % 8)))
            index |= 1 << p;
    return index;
}

// The cursor cells of the menu: line x 1600 + 3360 + column.
constexpr std::uint16_t Cell(int line, int column) {
    return static_cast<std::uint16_t>(line * 1600 + 3360 + column);
}

TEST(CursorSprite, TheMaskIsThePictureOfTheArrow) {
    for (int r = 0; r < kCursorRows; ++r)
        for (int x = 0; x < 24; ++x) {
            const bool arrow = kCursorArrow[r][x] != '.';
            // The mask has three bytes a row and a clear bit where the arrow covers the
            // background. Pixel 9 of row 2 is byte 7, mask 0x40. Picture and mask must be changed
            // together.
            const bool maskClear = (kCursorMask[r * 3 + x / 8] & (0x80 >> (x % 8))) == 0;
            EXPECT_EQ(arrow, maskClear) << "row " << r << " pixel " << x;
        }
}

TEST(CursorSprite, DrawThenEraseLeavesEveryPlaneAsItWas) {
    // Cells near the left edge and in the middle, on high, middle and low lines, so that an
    // address error tied to one place shows.
    for (std::uint16_t cell : {Cell(3, 2), Cell(3, 40), Cell(19, 2), Cell(19, 40), Cell(11, 40)}) {
        SCOPED_TRACE(cell);
        testing::TestMachine m;
        m.EnterTextPlaneState();
        for (int p = 0; p < 4; ++p)
            for (std::size_t i = 0; i < 38400; ++i)
                m.adapter.MutablePlane(p)[i] = static_cast<std::uint8_t>(i * 13 + p * 101 + i / 80);
        ScreenState screen;
        const Planes before = Snapshot(m);
        DrawCursor(m.pc, screen, cell);
        // Without this check a DrawCursor that draws nothing would pass, since there would be
        // nothing to erase.
        EXPECT_NE(Snapshot(m), before);
        // Map mask 8 sends writes to plane 3 alone and read map 3 reads from it. Both operations
        // work on other planes too and must return to this state.
        EXPECT_EQ(m.adapter.MapMask(), 8);
        EXPECT_EQ(m.adapter.ReadMap(), 3);
        EraseCursor(m.pc, screen, cell);
        EXPECT_EQ(Snapshot(m), before);
        EXPECT_EQ(m.adapter.MapMask(), 8);
        EXPECT_EQ(m.adapter.ReadMap(), 3);
    }
}

// Drawing and erasing each wait for one retrace and change no plane before it, so the
// arrow never tears; the saving reads may come first.
TEST(CursorSprite, EachOperationChangesTheScreenOnlyAfterOneRetrace) {
    testing::TestMachine m;
    m.EnterTextPlaneState();
    for (std::size_t i = 3040; i < 38400; ++i)
        m.adapter.MutablePlane(1)[i] = 0xFF;
    ScreenState screen;
    std::vector<Planes> atRetrace;
    // Each retrace records the planes as they are at that moment. The list's length thus counts
    // the waits, and its first entry shows whether anything was written before the wait.
    m.host.onFrame = [&](std::uint64_t) { atRetrace.push_back(Snapshot(m)); };
    const Planes before = Snapshot(m);
    DrawCursor(m.pc, screen, Cell(4, 2));
    ASSERT_EQ(atRetrace.size(), 1u) << "drawing waits for one retrace";
    EXPECT_EQ(atRetrace[0], before) << "a plane changed before the retrace";
    const Planes drawn = Snapshot(m);
    EXPECT_NE(drawn, before);
    // Drops the drawing's record; otherwise the count would be 2 and entry 0 would still be the
    // screen before drawing.
    atRetrace.clear();
    EraseCursor(m.pc, screen, Cell(4, 2));
    ASSERT_EQ(atRetrace.size(), 1u) << "erasing waits for one retrace";
    EXPECT_EQ(atRetrace[0], drawn) << "a plane changed before the retrace";
    EXPECT_EQ(Snapshot(m), before);
}

TEST(CursorSprite, ArrowPixelsShowTheirEntryPlusTheTextBeneath) {
    // Background entry 3 (planes 0 and 1) under the whole sprite; plane 3 all text or none.
    for (bool text : {false, true}) {
        SCOPED_TRACE(text ? "over text" : "over background");
        testing::TestMachine m;
        m.EnterTextPlaneState();
        for (std::size_t i = 3040; i < 38400; ++i) {
            m.adapter.MutablePlane(0)[i] = 0xFF;
            m.adapter.MutablePlane(1)[i] = 0xFF;
            m.adapter.MutablePlane(3)[i] = text ? 0xFF : 0x00;
        }
        ScreenState screen;
        const int line = 5, column = 40;
        DrawCursor(m.pc, screen, Cell(line, column));
        const int top = 40 + 20 * line, left = 8 * (column - 1);
        for (int r = 0; r < kCursorRows; ++r)
            for (int x = 0; x < 24; ++x) {
                const int entry = CursorPixelEntry(kCursorArrow[r][x]);
                // Where the picture is empty the background stays: 3, or 11 with the text bit. An
                // arrow pixel replaces the lower three bits and leaves text set: entry 6 shows as
                // 14 over text, while 13 has the bit already and stays 13.
                const int expected = entry == 0 ? (text ? 11 : 3) : (text ? entry | 8 : entry);
                ASSERT_EQ(PixelIndex(m, left + x, top + r), expected)
                    << "row " << r << " pixel " << x;
            }
        // The tip stands at pixel 8 x column + 9 of row 6.
        EXPECT_NE(PixelIndex(m, 8 * column + 9, top + 6) & 4, 0);
        EXPECT_EQ(PixelIndex(m, 8 * column + 10, top + 6) & 4, 0);
    }
}

TEST(CursorSprite, UnderShownTextTheFillIsWhiteAndTheLightEdgeDark) {
    testing::TestMachine m;
    m.EnterTextPlaneState();
    for (std::size_t i = 3040; i < 38400; ++i)
        m.adapter.MutablePlane(3)[i] = 0xFF;
    // RenderFrame turns indexes into colours through these registers, so the text palette and the
    // attribute table must be loaded before it.
    m.adapter.SetDacComponents(0, kTextShownPalette);
    m.adapter.SetPaletteRegisters(kAttributeTable);
    ScreenState screen;
    DrawCursor(m.pc, screen, Cell(3, 2));
    FrameImage image;
    RenderFrame(m.adapter, image);
    const auto rgb = [&](int x, int y) {
        const std::size_t at =
            (static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)) * 3;
        return std::vector<int>{image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
    };
    const int top = 100, left = 8;
    EXPECT_EQ(rgb(left + 5, top + 5), (std::vector<int>{255, 255, 255})) << "fill (6) over text";
    const std::vector<int> dark = {ExpandComponent(36), ExpandComponent(30), 0};
    EXPECT_EQ(rgb(left + 0, top + 5), dark) << "light edge (5) over text";
    // The light edge's 5 gains the text bit and becomes 13, the tip's own entry, so both must show
    // the same colour.
    EXPECT_EQ(rgb(left + 17, top + 6), dark) << "dark tip (13) over text";
}

} // namespace
} // namespace morva
