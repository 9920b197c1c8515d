// The intro through the scripted runner: the committed shot script runs to its end,
// and its dumps show the moments its comments name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "flow/intro_assets.h"
#include "tests/support/test_files.h"

namespace morva {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RunCommand;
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
        code_ = RunCommand("cd '" + folder_->path.string() +
                           "' && '" MORVA_RUNNER_PATH "' --shots shots '" INTRO_SCRIPT
                           "' >/dev/null 2>stderr.txt");
    }
    static void TearDownTestSuite() { delete folder_; }

    static Dump Read(const std::string& name) { return {ReadFile(*folder_ / "shots" / name)}; }

    // Whether the dump's screen is zoom step k of the built-in picture and black
    // elsewhere: picture column ceil(299 j / C) and row ceil(100 i / R) at row 60 - k + i,
    // column 165 - 5k + j.
    static bool ShowsZoomStep(const Dump& dump, int k) {
        const int columns = 11 + 9 * k, rows = 4 + 3 * k;
        std::vector<std::uint8_t> want(64000, 0);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j <= columns; ++j)
                want[static_cast<std::size_t>((60 - k + i) * 320 + 165 - 5 * k + j)] =
                    kIntroPicture[static_cast<std::size_t>((299 * j + columns - 1) / columns * 100 +
                                                           (100 * i + rows - 1) / rows)];
        return dump.bytes.size() > 64000 &&
               std::equal(want.begin(), want.end(), dump.bytes.begin() + 1,
                          [](std::uint8_t w, char d) { return w == static_cast<std::uint8_t>(d); });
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

TEST_F(IntroScript, ZoomShotsCatchTheirSteps) {
    EXPECT_TRUE(ShowsZoomStep(Read("zoom00.vga"), 0));
    EXPECT_FALSE(ShowsZoomStep(Read("zoom00.vga"), 1));
    EXPECT_TRUE(ShowsZoomStep(Read("zoom08.vga"), 8));
    EXPECT_TRUE(ShowsZoomStep(Read("zoom16.vga"), 16));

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
