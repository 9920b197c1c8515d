// The intro through the scripted runner: the committed shot script runs to its end,
// and its dumps show the moments its comments name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "flow/intro.h"
#include "flow/intro_assets.h"
#include "tests/support/runner_run.h"
#include "tests/support/test_files.h"
#include "tests/support/test_machine.h"

namespace morva {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempFolder;

// A dump: the mode byte, four planes of 64 KiB, the DAC, then registers.
struct Dump {
    std::string bytes;
    std::uint8_t Pixel(int x, int y) const {
        return static_cast<std::uint8_t>(bytes[1 + 320 * y + x]);
    }
    std::uint8_t Dac(int i) const { return static_cast<std::uint8_t>(bytes[1 + 4 * 65536 + i]); }
};

class IntroScript : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder("intro-script");
        fs::create_directories(*folder_ / "shots");
        folder_->Write("MORVA002.DAT", std::string_view()); // the intro needs none of it
        code_ = testing::RunRunner(folder_->path, {"--shots", "shots", INTRO_SCRIPT}).code;
    }
    static void TearDownTestSuite() { delete folder_; }

    static Dump Read(const std::string& name) { return {ReadFile(*folder_ / "shots" / name)}; }

    // Each screen the intro's own zoom shows, in order, run on a test machine: a step's
    // screen copy follows its second retrace.
    static std::vector<std::string> ZoomScreens() {
        testing::TestMachine machine;
        std::vector<std::uint8_t> buffer(kIntroPictureBytes, 0);
        std::vector<std::string> screens;
        const auto screen = [&] {
            const auto plane = machine.adapter.Plane(0);
            return std::string(plane.begin(), plane.begin() + 64000);
        };
        machine.pc.SetVideoMode(kModeLinear320);
        machine.host.onFrame = [&](std::uint64_t frame) {
            if (frame >= 3 && frame % 2 == 1) screens.push_back(screen());
        };
        ZoomIntro(machine.pc, buffer, kIntroPicture);
        machine.host.onFrame = nullptr;
        screens.push_back(screen());
        return screens;
    }

    static inline TempFolder* folder_ = nullptr;
    static inline int code_ = -1;
};

TEST_F(IntroScript, RunsToTheEndAndWritesEveryShot) {
    EXPECT_EQ(code_, 0);
    for (const char* name :
         {"zoom00", "zoom08", "zoom16", "zoom32", "sweep020", "sweep111", "fade32"}) {
        std::ifstream png(*folder_ / "shots" / (std::string(name) + ".png"), std::ios::binary);
        std::string signature(8, '\0');
        png.read(signature.data(), 8);
        EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n") << name;
        EXPECT_EQ(Read(std::string(name) + ".vga").bytes.size(), 1u + 4 * 65536 + 768 + 16 + 3)
            << name;
    }
}

// The shots catch the steps the script names, and no neighbour of them.
TEST_F(IntroScript, ZoomShotsCatchTheirSteps) {
    const std::vector<std::string> steps = ZoomScreens();
    ASSERT_EQ(steps.size(), 33u);
    for (const auto& [name, step] :
         {std::pair{"zoom00.vga", 0}, std::pair{"zoom08.vga", 8}, std::pair{"zoom16.vga", 16}}) {
        const std::string shown = Read(name).bytes.substr(1, 64000);
        EXPECT_TRUE(shown == steps[static_cast<std::size_t>(step)]) << name;
        EXPECT_FALSE(shown == steps[static_cast<std::size_t>(step + 1)]) << name;
    }

    // Step 32: the picture whole, the strip below it, its colours still black.
    const Dump last = Read("zoom32.vga");
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ(last.Pixel(x + 5, y + 28),
                      kIntroPicture[static_cast<std::size_t>(x * 100 + y)]);
    for (int r = 0; r < 24; ++r)
        for (int x = 0; x < 266; ++x)
            ASSERT_EQ(last.Pixel(27 + x, 155 + r),
                      kTitleStrip[static_cast<std::size_t>(r * 266 + x)]);
    for (int i = 66; i < 234; ++i)
        ASSERT_EQ(last.Dac(i), 0) << i;
}

TEST_F(IntroScript, ColourShotsCatchTheirPasses) {
    // Pass 20: entry 22 + c has risen 20 - max(c, 1) + 1 levels, up to its target.
    const Dump sweep = Read("sweep020.vga");
    for (int c = 0; c < 56; ++c)
        for (int component = 0; component < 3; ++component) {
            const int target = kTitleGradient[static_cast<std::size_t>(3 * c + component)];
            const int want = std::clamp(20 - std::max(c, 1) + 1, 0, target);
            ASSERT_EQ(sweep.Dac(3 * (22 + c) + component), want) << "entry " << 22 + c;
        }
    const Dump lit = Read("sweep111.vga");
    for (int i = 0; i < 168; ++i)
        ASSERT_EQ(lit.Dac(66 + i), kTitleGradient[static_cast<std::size_t>(i)]);
    // Fade step 32 shows every component of entries 0..99 at max(0, v - 31).
    const Dump fade = Read("fade32.vga");
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(fade.Dac(i), std::max(0, lit.Dac(i) - 31)) << i;
    for (int i = 300; i < 768; ++i)
        ASSERT_EQ(fade.Dac(i), lit.Dac(i)) << i;
}

} // namespace
} // namespace morva
