// The intro's colours: the title strip laid in black, the sweep that brings the
// title gradient in letter after letter, and the fade to black.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "flow/intro.h"
#include "platform/runtime/frame_image.h"
#include "tests/support/test_machine.h"

namespace morva {
namespace {

using testing::ParseTrace;
using testing::TestMachine;
using testing::TraceEntry;
using Dac = std::array<std::uint8_t, 768>;

constexpr std::uint8_t kShades[7][3] = {{0, 63, 63}, {0, 57, 57}, {0, 50, 49}, {0, 43, 43},
                                        {0, 38, 37}, {0, 32, 31}, {0, 26, 25}};

std::vector<std::string> DacWrites(const std::string& trace) {
    std::vector<std::string> writes;
    for (const TraceEntry& e : ParseTrace(trace))
        if (e.op == "WriteDac" || e.op == "SetDacBlock")
            writes.push_back(e.op + " " + e.Field("first") + " " + e.Field("count"));
    return writes;
}

// Every DAC write of a phase comes right after a retrace wait.
void ExpectEachWriteAfterARetrace(const std::string& trace) {
    const auto entries = ParseTrace(trace);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].op == "WriteDac") {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(entries[i - 1].op, "WaitRetrace") << "write " << i;
        }
}

TEST(IntroPalette, TheTitleGradientIsTheSevenShadesOnceForEachLetter) {
    for (int n = 0; n < 8; ++n)
        for (int m = 0; m < 7; ++m)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(kTitleGradient[static_cast<std::size_t>(3 * (7 * n + m) + c)],
                          kShades[m][c])
                    << "letter " << n << " shade " << m;
    // The sweep starts from black in the title's entries.
    EXPECT_TRUE(std::all_of(kIntroPalette.begin() + 66, kIntroPalette.begin() + 234,
                            [](std::uint8_t v) { return v == 0; }));
}

// The level of title entry 22 + c after sweep pass p: it rises from pass max(c, 1) on,
// one level a pass in each component, up to its target.
std::uint8_t SweptLevel(int c, int component, int pass) {
    const int passes = pass - std::max(c, 1) + 1;
    const int target = kShades[c % 7][component];
    return static_cast<std::uint8_t>(std::clamp(passes, 0, target));
}

TEST(IntroSweep, EachPassTakesInOneMoreEntryAndRaisesEveryEntryInTheWindowOneLevel) {
    TestMachine machine;
    IntroState intro;
    intro.palette = kIntroPalette;
    std::map<int, Dac> afterPass;
    // Pass p writes after retrace p; the next retrace sees its colours.
    machine.host.onFrame = [&](std::uint64_t frame) {
        afterPass[static_cast<int>(frame) - 1] = machine.adapter.Dac();
    };
    SweepTitleColours(machine.pc, intro);
    afterPass[static_cast<int>(machine.host.frames)] = machine.adapter.Dac();

    EXPECT_EQ(machine.host.frames, 111u);
    const auto writes = DacWrites(machine.trace.str());
    EXPECT_EQ(writes, std::vector<std::string>(111, "WriteDac 22 56"));
    ExpectEachWriteAfterARetrace(machine.trace.str());

    // After the first write only entries 22 and 23 have left black, at (0,1,1).
    const Dac& first = afterPass.at(1);
    for (int e = 22; e < 78; ++e) {
        const std::uint8_t want = e <= 23 ? 1 : 0;
        EXPECT_EQ(first[3 * e], 0) << e;
        EXPECT_EQ(first[3 * e + 1], want) << e;
        EXPECT_EQ(first[3 * e + 2], want) << e;
    }
    for (int pass : {1, 2, 7, 20, 49, 55, 62, 100, 110, 111}) {
        const Dac& dac = afterPass.at(pass);
        for (int c = 0; c < 56; ++c)
            for (int component = 0; component < 3; ++component)
                ASSERT_EQ(dac[static_cast<std::size_t>(3 * (22 + c) + component)],
                          SweptLevel(c, component, pass))
                    << "pass " << pass << " entry " << 22 + c << " component " << component;
    }
    // Entry 71 (the last letter's brightest shade) reaches 63 only in the last pass.
    EXPECT_EQ(afterPass.at(110)[3 * 71 + 1], 62);
    EXPECT_TRUE(std::equal(kTitleGradient.begin(), kTitleGradient.end(),
                           machine.adapter.Dac().begin() + 66));
    EXPECT_TRUE(
        std::equal(kTitleGradient.begin(), kTitleGradient.end(), intro.palette.begin() + 66));
}

TEST(IntroSweep, ShowIntroLoadsThePaletteLaysTheStripInBlackAndSweepsItIn) {
    TestMachine machine;
    IntroState intro;
    intro.palette.fill(0x2A); // whatever the state held before
    std::vector<std::uint8_t> buffer(kIntroPictureBytes);
    Dac loaded{};
    FrameImage beforeStrip, withStrip;
    bool stripInPlace = true;
    machine.host.onFrame = [&](std::uint64_t frame) {
        if (frame == 1) loaded = machine.adapter.Dac();
        if (frame == 67) {
            // The strip has just been copied; the same screen without it must look alike.
            RenderFrame(machine.adapter, withStrip);
            VgaAdapter without = machine.adapter;
            for (int r = 0; r < 24; ++r) {
                const auto row = machine.adapter.Plane(0).subspan(
                    static_cast<std::size_t>(49627 + 320 * r), 266);
                if (!std::equal(row.begin(), row.end(), kTitleStrip.begin() + 266 * r))
                    stripInPlace = false;
                std::fill_n(without.MutablePlane(0).begin() + 49627 + 320 * r, 266,
                            std::uint8_t{0});
            }
            RenderFrame(without, beforeStrip);
        }
    };
    ShowIntro(machine.pc, intro, buffer);

    EXPECT_TRUE(loaded == kIntroPalette);
    EXPECT_TRUE(stripInPlace);
    EXPECT_TRUE(withStrip.rgb == beforeStrip.rgb) << "the strip shows before the sweep";
    EXPECT_EQ(machine.host.frames, 66u + 111u);
    std::vector<std::string> writes = {"SetDacBlock 0 256"};
    writes.insert(writes.end(), 111, "WriteDac 22 56");
    EXPECT_EQ(DacWrites(machine.trace.str()), writes);
    Dac shown = kIntroPalette;
    std::copy(kTitleGradient.begin(), kTitleGradient.end(), shown.begin() + 66);
    EXPECT_TRUE(machine.adapter.Dac() == shown);
    EXPECT_TRUE(intro.palette == shown);
    // The letters are lit now: the strip's area is no longer black.
    FrameImage lit;
    RenderFrame(machine.adapter, lit);
    EXPECT_FALSE(lit.rgb == withStrip.rgb);
}

TEST(IntroFade, SixtyThreeWritesFromTheStandingColoursDownToBlack) {
    TestMachine machine;
    IntroState intro;
    intro.palette = kIntroPalette;
    std::copy(kTitleGradient.begin(), kTitleGradient.end(), intro.palette.begin() + 66);
    machine.pc.SetVideoMode(kModeLinear320);
    machine.pc.SetDacBlock(0, intro.palette);
    const Dac start = intro.palette;
    std::map<int, Dac> afterStep;
    machine.host.onFrame = [&](std::uint64_t frame) {
        afterStep[static_cast<int>(frame) - 1] = machine.adapter.Dac();
    };
    FadeOutIntro(machine.pc, intro);
    afterStep[static_cast<int>(machine.host.frames)] = machine.adapter.Dac();

    EXPECT_EQ(machine.host.frames, 63u);
    std::vector<std::string> writes = {"SetDacBlock 0 256"};
    writes.insert(writes.end(), 63, "WriteDac 0 100");
    EXPECT_EQ(DacWrites(machine.trace.str()), writes);
    ExpectEachWriteAfterARetrace(machine.trace.str());
    // Step s shows every component at max(0, v - (s - 1)): the first repeats the colours.
    for (int step : {1, 2, 32, 62, 63}) {
        const Dac& dac = afterStep.at(step);
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(dac[static_cast<std::size_t>(i)],
                      std::max(0, start[static_cast<std::size_t>(i)] - (step - 1)))
                << "step " << step << " byte " << i;
    }
    const Dac& last = afterStep.at(63);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(last[static_cast<std::size_t>(i)],
                  start[static_cast<std::size_t>(i)] == 63 ? 1 : 0)
            << i;
    EXPECT_TRUE(std::equal(start.begin() + 300, start.end(), last.begin() + 300))
        << "entries 100..255 untouched";
    EXPECT_TRUE(std::all_of(intro.palette.begin(), intro.palette.begin() + 300,
                            [](std::uint8_t v) { return v == 0; }));
    EXPECT_TRUE(std::equal(start.begin() + 300, start.end(), intro.palette.begin() + 300));
}

} // namespace
} // namespace morva
