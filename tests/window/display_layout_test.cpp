#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/runtime/display_layout.h"
#include "platform/sdl/shot_names.h"
#include "tests/support/test_files.h"

namespace morva {
namespace {

struct LayoutCase {
    const char* what;
    int drawableWidth, drawableHeight, pictureWidth, pictureHeight;
    PixelRect picture;
    int prescaleX, prescaleY;
};

TEST(DisplayLayout, FitsTheFourByThreeScreenWithItsBorder) {
    const LayoutCase cases[] = {
        {"640x480 at its own size", 656, 496, 640, 480, {8, 8, 640, 480}, 1, 1},
        {"320x200 fills the same 4:3 screen", 656, 496, 320, 200, {8, 8, 640, 480}, 2, 2},
        {"double size", 1312, 992, 640, 480, {16, 16, 1280, 960}, 2, 2},
        {"320x200 at double size: 4 by 4, then 1.2 taller",
         1312,
         992,
         320,
         200,
         {16, 16, 1280, 960},
         4,
         4},
        {"wide window: bars of border at the sides",
         1920,
         1080,
         640,
         480,
         {263, 17, 1393, 1045},
         2,
         2},
        {"tall window: bars above and below", 800, 1200, 640, 480, {10, 307, 780, 585}, 1, 1},
        {"window smaller than the picture", 328, 248, 640, 480, {4, 4, 320, 240}, 1, 1},
        {"a little larger than its own size", 1000, 700, 640, 480, {48, 11, 903, 677}, 1, 1},
        {"a page's stage", 1170, 1000, 640, 480, {14, 72, 1141, 856}, 1, 1},
    };
    for (const LayoutCase& c : cases) {
        const DisplayLayout layout =
            LayoutDisplay(c.drawableWidth, c.drawableHeight, c.pictureWidth, c.pictureHeight);
        EXPECT_EQ(layout.picture, c.picture) << c.what;
        EXPECT_EQ(layout.prescaleX, c.prescaleX) << c.what;
        EXPECT_EQ(layout.prescaleY, c.prescaleY) << c.what;
    }
}

// Whole: the sharp enlargement alone gives the picture, and no smooth step is left.
TEST(DisplayLayout, IsWholeOnlyWhereTheSharpStepReachesTheSizeBothWays) {
    EXPECT_TRUE(LayoutDisplay(656, 496, 640, 480).whole);
    EXPECT_TRUE(LayoutDisplay(1312, 992, 640, 480).whole);
    EXPECT_FALSE(LayoutDisplay(1312, 992, 320, 200).whole) << "200 lines to 960";
    EXPECT_FALSE(LayoutDisplay(1920, 1080, 640, 480).whole);
    EXPECT_FALSE(LayoutDisplay(1000, 700, 640, 480).whole);
}

TEST(DisplayLayout, KeepsTheShapeAndABorderAtEverySize) {
    // Both steps are odd, so the sweep meets even and odd sizes, where halving the margins rounds
    // differently.
    for (int w = 200; w <= 4000; w += 37) {
        for (int h = 150; h <= 2400; h += 41) {
            const PixelRect p = LayoutDisplay(w, h, 320, 200).picture;
            // Compares the 4:3 shape in whole numbers, with room for rounding: 1393 * 3 = 4179
            // against 1045 * 4 = 4180 is off by 1.
            EXPECT_LE(std::abs(p.w * 3 - p.h * 4), 2) << w << "x" << h;
            EXPECT_GE(p.x, 1) << w << "x" << h;
            EXPECT_GE(p.y, 1) << w << "x" << h;
            EXPECT_LE(p.x + p.w, w - 1) << w << "x" << h;
            EXPECT_LE(p.y + p.h, h - 1) << w << "x" << h;
        }
    }
}

TEST(DisplayLayout, TheWindowFitsTheDesktop) {
    // Usable areas as the window sees them: the display less panels and a title bar.
    struct Case {
        const char* what;
        // Zero means no scale was asked for, or no size was remembered.
        int scale, rememberedWidth, rememberedHeight, usableWidth, usableHeight;
        // The third value is set in the two cases where a requested scale did not fit. On the
        // laptop 676 / 496 is about 1.36, so the window takes the full height and a width of 676 *
        // 656 / 496 = 894. The smallest size, 164 by 124, is a quarter of the unit and may exceed
        // the desktop.
        WindowSize size;
    } const cases[] = {
        {"1080p: twice the unit", 0, 0, 0, 1920, 1016, {1312, 992}},
        {"4K: four times", 0, 0, 0, 3840, 2096, {2624, 1984}},
        {"a 1366x768 laptop: only one fits, so the largest of that shape",
         0,
         0,
         0,
         1366,
         676,
         {894, 676}},
        {"1280x1024: just one, grown to fill", 0, 0, 0, 1280, 960, {1269, 960}},
        {"a scale that fits", 2, 0, 0, 1920, 1016, {1312, 992}},
        {"a scale too large: the largest whole one", 8, 0, 0, 1920, 1016, {1312, 992, true}},
        {"not even one fits: the largest that does", 1, 0, 0, 600, 400, {529, 400, true}},
        {"a tiny desktop: never below a quarter", 0, 0, 0, 100, 80, {164, 124}},
        {"the size left last time", 0, 1000, 700, 1920, 1016, {1000, 700}},
        {"a size left on a larger desktop: as if none", 0, 2624, 1984, 1920, 1016, {1312, 992}},
        {"a scale asked for wins over the size left", 1, 1000, 700, 1920, 1016, {656, 496}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseWindowSize(c.scale, c.rememberedWidth, c.rememberedHeight, c.usableWidth,
                                   c.usableHeight),
                  c.size)
            << c.what;
}

TEST(ShotNames, TakeTheFirstFreeNumber) {
    // The process number keeps test runs at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("morva2-shots-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    EXPECT_EQ(NextShotPath(folder), folder / "morva2-shot-001.png");
    std::ofstream(folder / "morva2-shot-001.png") << "x";
    std::ofstream(folder / "morva2-shot-003.png") << "x";
    // The gap at 002 is filled before the numbering moves on; once it is taken, 003 is skipped and
    // 004 comes next.
    EXPECT_EQ(NextShotPath(folder), folder / "morva2-shot-002.png");
    std::ofstream(folder / "morva2-shot-002.png") << "x";
    EXPECT_EQ(NextShotPath(folder), folder / "morva2-shot-004.png");
    std::filesystem::remove_all(folder);
}

// A dangling link planted under the next name is never written through: the shot
// takes the name after it and the link's target is not created.
TEST(ShotNames, AShotIsCreatedNewAndNeverThroughALink) {
    const testing::TempFolder folder("shots-" + testing::CurrentTestName());
    const testing::TempFolder elsewhere("shots-elsewhere-" + testing::CurrentTestName());
    // exists() follows links and reports a dangling one as absent, so a check by that alone would
    // take 001 as free, and an ordinary open for writing would create the target.
    std::filesystem::create_symlink(elsewhere / "planted.png", folder / "morva2-shot-001.png");
    std::string error;
    VgaAdapter adapter;
    adapter.SetVideoMode(kModePlanar640);
    const auto saved = SaveNewShot(folder.path, adapter, error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(*saved, folder / "morva2-shot-002.png");
    // symlink_status looks at the name itself without following it, so a link to a regular file
    // would fail here.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(*saved)));
    // A PNG file starts with the byte 0x89 and then these three letters, so the comparison skips
    // the first byte.
    EXPECT_EQ(testing::ReadFile(*saved).substr(1, 3), "PNG");
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "planted.png"));
    // Saving does not create the folder: a missing one gives an empty result and a reason in
    // error.
    EXPECT_FALSE(SaveNewShot(folder / "missing", adapter, error));
    EXPECT_NE(error.find("cannot be created"), std::string::npos) << error;
}

} // namespace
} // namespace morva
