// Setting up the menu screen, and the palette design that shows or hides plane 3.
#include "screen/menu_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/frame_image.h"
#include "screen/menu_palettes.h"
#include "screen/menu_pictures.h"
#include "tests/support/test_machine.h"

namespace morva {
namespace {

using testing::ParseTrace;
using testing::TestMachine;

void SetUpMenuScreen(Pc& pc) {
    SetMenuMode(pc);
    BlankMenuPalette(pc);
    DrawMenuBackground(pc);
    ShowMenuPalette(pc);
}

TEST(MenuScreen, EndsInTheMenuModeWithTextPlaneStateAndTheTextHidden) {
    TestMachine m;
    SetUpMenuScreen(m.pc);
    const auto trace = ParseTrace(m.trace.str());
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace[0].op, "SetVideoMode") << "the mode change comes first: it clears the planes";
    EXPECT_EQ(trace[0].Field("mode"), "18");
    EXPECT_EQ(m.adapter.MapMask(), 8);
    EXPECT_EQ(m.adapter.ReadMap(), 3);
    EXPECT_EQ(m.adapter.Overscan(), 4);
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(m.adapter.PaletteRegisters()[n], n);
    EXPECT_TRUE(
        std::equal(kTextHiddenPalette.begin(), kTextHiddenPalette.end(), m.adapter.Dac().begin()));
}

TEST(MenuScreen, ThePictureIsDrawnWhileTheDacIsBlack) {
    TestMachine m;
    SetMenuMode(m.pc);
    BlankMenuPalette(m.pc);
    DrawMenuBackground(m.pc);
    EXPECT_TRUE(std::all_of(m.adapter.Dac().begin(), m.adapter.Dac().begin() + 48,
                            [](auto v) { return v == 0; }));
    FrameImage image;
    RenderFrame(m.adapter, image);
    EXPECT_TRUE(std::all_of(image.rgb.begin(), image.rgb.end(), [](auto v) { return v == 0; }));
}

TEST(MenuScreen, PlanesHoldBackgroundAndHeaderArtAndNoText) {
    TestMachine m;
    SetUpMenuScreen(m.pc);
    for (std::size_t s = 0; s < 8; ++s)
        for (std::size_t i = 0; i < 4800; ++i) {
            ASSERT_EQ(m.adapter.Plane(0)[4800 * s + i], kMenuBackground[9600 * s + i])
                << "strip " << s;
            ASSERT_EQ(m.adapter.Plane(1)[4800 * s + i], kMenuBackground[9600 * s + 4800 + i])
                << "strip " << s;
        }
    for (std::size_t i = 0; i < 38400; ++i) {
        const std::uint8_t plane2 = i < 2800 ? kHeaderArt[i] : 0;
        const std::uint8_t plane3 = i < 2800 ? kHeaderArt[2800 + i] : 0;
        ASSERT_EQ(m.adapter.Plane(2)[i], plane2) << "offset " << i;
        ASSERT_EQ(m.adapter.Plane(3)[i], plane3) << "offset " << i;
    }
}

// Under each palette, a text pixel over entry b (b + 8) against b alone.
TEST(MenuScreen, TextIsInvisibleWhenHiddenAndWhiteWhenShownOverEveryEntry) {
    for (int b : {0, 1, 2, 3, 4, 6, 7}) {
        SCOPED_TRACE("entry " + std::to_string(b));
        TestMachine m;
        SetUpMenuScreen(m.pc);
        // Row 100: entry b everywhere, plane 3 set in the left half of byte 10.
        for (int p = 0; p < 3; ++p)
            for (int x = 0; x < 80; ++x)
                m.adapter.MutablePlane(p)[8000 + x] = (b >> p & 1) ? 0xFF : 0x00;
        for (int x = 0; x < 80; ++x)
            m.adapter.MutablePlane(3)[8000 + x] = x == 10 ? 0xF0 : 0x00;
        const auto pixel = [&](int x) {
            FrameImage image;
            RenderFrame(m.adapter, image);
            const std::size_t at = (100 * 640 + static_cast<std::size_t>(x)) * 3;
            return std::vector<std::uint8_t>(image.rgb.begin() + static_cast<long>(at),
                                             image.rgb.begin() + static_cast<long>(at) + 3);
        };
        EXPECT_EQ(pixel(80), pixel(84)) << "text shows under the hidden palette";
        m.pc.SetDacBlock(0, kTextShownPalette);
        EXPECT_EQ(pixel(80), (std::vector<std::uint8_t>{255, 255, 255}));
        EXPECT_EQ(pixel(84), pixel(200)) << "the picture beneath changed";
    }
}

TEST(MenuScreen, OnlyTheTextEntriesDifferBetweenThePalettes) {
    for (int e = 0; e < 16; ++e) {
        const bool text = e >= 8 && e != 13;
        const bool same =
            std::equal(kTextShownPalette.begin() + 3 * e, kTextShownPalette.begin() + 3 * e + 3,
                       kTextHiddenPalette.begin() + 3 * e);
        EXPECT_EQ(same, !text) << "entry " << e;
    }
}

} // namespace
} // namespace morva
