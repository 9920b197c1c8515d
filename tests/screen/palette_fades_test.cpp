// The text fades: one WriteDac of entries 4..15 per frame, one unit a step.
#include "screen/palette_fades.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "screen/menu_palettes.h"
#include "tests/support/test_machine.h"

namespace morva {
namespace {

using Entries = std::array<std::uint8_t, 36>;

Entries Part(const MenuPalette& p) {
    Entries e;
    std::copy(p.begin() + 12, p.end(), e.begin());
    return e;
}

// Runs a fade and gives the entries 4..15 that each frame wrote to the DAC.
struct FadeRun {
    testing::TestMachine m;
    ScreenState screen;
    std::vector<Entries> writes;
    std::array<std::uint8_t, 12> firstEntriesBefore{};

    template <typename Fade>
    explicit FadeRun(Fade fade, const MenuPalette& dacBefore = kTextHiddenPalette) {
        m.EnterTextPlaneState();
        m.adapter.SetDacComponents(0, dacBefore);
        std::copy_n(m.adapter.Dac().begin(), 12, firstEntriesBefore.begin());
        // Each retrace but the first follows the previous frame's write.
        m.host.onFrame = [this](std::uint64_t frame) {
            if (frame > 1) writes.push_back(Dac());
        };
        fade(m.pc, screen);
        writes.push_back(Dac());
    }
    Entries Dac() const {
        Entries e;
        std::copy_n(m.adapter.Dac().begin() + 12, 36, e.begin());
        return e;
    }
    int WriteDacCount() {
        int n = 0;
        for (const auto& e : testing::ParseTrace(m.trace.str()))
            if (e.op == "WriteDac") {
                ++n;
                EXPECT_EQ(e.Field("first"), "4");
                EXPECT_EQ(e.Field("count"), "12");
            }
        return n;
    }
};

TEST(PaletteFades, EachFadeWritesSixtyFourFramesFromSourceToTarget) {
    struct Case {
        const char* what;
        void (*fade)(Pc&, ScreenState&);
        const MenuPalette& source;
        const MenuPalette& target;
        const MenuPalette& dacBefore;
    };
    const std::vector<Case> cases = {
        {"in", FadeTextIn, kTextHiddenPalette, kTextShownPalette, kTextHiddenPalette},
        {"out", FadeTextOut, kTextShownPalette, kTextHiddenPalette, kTextShownPalette},
        // A fade starts from its own table, not from what the DAC holds.
        {"in while shown", FadeTextIn, kTextHiddenPalette, kTextShownPalette, kTextShownPalette},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FadeRun run(c.fade, c.dacBefore);
        EXPECT_EQ(run.WriteDacCount(), 64);
        EXPECT_EQ(run.m.host.frames, 64U);
        ASSERT_EQ(run.writes.size(), 64U);
        EXPECT_EQ(run.writes.front(), Part(c.source));
        EXPECT_EQ(run.writes.back(), Part(c.target));
        EXPECT_EQ(run.screen.fadeWorkPalette, Part(c.target));
        EXPECT_TRUE(std::equal(run.firstEntriesBefore.begin(), run.firstEntriesBefore.end(),
                               run.m.adapter.Dac().begin()))
            << "entries 0..3 were written";
        for (const Entries& w : run.writes)
            for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 27, 28, 29}) // entries 4..7 and 13
                ASSERT_EQ(w[i], Part(c.source)[i]) << "a fixed entry moved";
    }
}

TEST(PaletteFades, EveryComponentStepsOneUnitAFrameOnItsOwn) {
    FadeRun run(FadeTextIn);
    ASSERT_EQ(run.writes.size(), 64U);
    for (int k = 0; k < 64; ++k) {
        // Entry 8 from 0, 29, 38 to white: blue arrives after 25 steps, green 34, red 63.
        const Entries& w = run.writes[static_cast<std::size_t>(k)];
        EXPECT_EQ(w[12], std::min(k, 63)) << "frame " << k;
        EXPECT_EQ(w[13], std::min(29 + k, 63)) << "frame " << k;
        EXPECT_EQ(w[14], std::min(38 + k, 63)) << "frame " << k;
    }
}

TEST(PaletteFades, FramesAreOneMoreThanTheLargestDistance) {
    struct Case {
        Entries source;
        Entries target;
        std::size_t frames;
    };
    Entries zero{}, ten{}, mixed{};
    ten.fill(10);
    mixed[5] = 3;
    mixed[35] = 7;
    const std::vector<Case> cases = {
        {zero, zero, 1}, {ten, ten, 1}, {zero, ten, 11}, {ten, zero, 11}, {zero, mixed, 8}};
    for (const Case& c : cases) {
        FadeRun run([&](Pc& pc, ScreenState& s) { FadeTextEntries(pc, s, c.source, c.target); });
        EXPECT_EQ(run.writes.size(), c.frames);
        EXPECT_EQ(run.m.host.frames, c.frames);
        EXPECT_EQ(run.writes.back(), c.target);
    }
}

} // namespace
} // namespace morva
