// The intro's zoom: which picture pixels each step shows where, on an otherwise
// black screen, snapped at the retrace that follows each step's screen copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "flow/intro.h"
#include "tests/support/test_machine.h"

namespace morva {
namespace {

using testing::TestMachine;

constexpr int kScreenBytes = 64000;
using Screen = std::vector<std::uint8_t>;

// A picture whose neighbours all differ: a column one off changes a pixel by 7, a row
// one off by 13, and no pixel is 0, so every shown pixel stands out from the black.
std::array<std::uint8_t, kIntroPictureBytes> NumberedPicture() {
    std::array<std::uint8_t, kIntroPictureBytes> picture{};
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 100; ++y)
            picture[static_cast<std::size_t>(x * 100 + y)] =
                static_cast<std::uint8_t>((x * 7 + y * 13) % 251 + 1);
    return picture;
}

Screen VideoMemory(const TestMachine& machine) {
    const auto plane = machine.adapter.Plane(0);
    return Screen(plane.begin(), plane.begin() + kScreenBytes);
}

// Picture column ceil(299 j / C) and row ceil(100 i / R): what step k must show.
int PickedColumn(int j, int columns) {
    return (299 * j + columns - 1) / columns;
}
int PickedRow(int i, int rows) {
    return (100 * i + rows - 1) / rows;
}

Screen ExpectedStep(int k, const std::array<std::uint8_t, kIntroPictureBytes>& picture) {
    const int columns = 11 + 9 * k, rows = 4 + 3 * k;
    Screen screen(kScreenBytes, 0);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j <= columns; ++j)
            screen[static_cast<std::size_t>((60 - k + i) * 320 + 165 - 5 * k + j)] =
                picture[static_cast<std::size_t>(PickedColumn(j, columns) * 100 +
                                                 PickedRow(i, rows))];
    return screen;
}

struct Box {
    int top = 200, bottom = -1, left = 320, right = -1;
};
Box LitArea(const Screen& screen) {
    Box box;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (screen[static_cast<std::size_t>(y * 320 + x)] != 0) {
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
            }
    return box;
}

// Runs the whole zoom on a fresh 13h screen and keeps the screen after each step.
std::map<int, Screen> ZoomSteps(const std::array<std::uint8_t, kIntroPictureBytes>& picture,
                                std::vector<std::uint8_t>& buffer, TestMachine& machine) {
    std::map<int, Screen> steps;
    machine.pc.SetVideoMode(kModeLinear320);
    machine.host.onFrame = [&](std::uint64_t frame) {
        if (frame >= 3 && frame % 2 == 1)
            steps[static_cast<int>(frame - 3) / 2] = VideoMemory(machine);
    };
    ZoomIntro(machine.pc, buffer, picture);
    machine.host.onFrame = nullptr;
    steps[32] = VideoMemory(machine);
    EXPECT_EQ(machine.host.frames, 66u) << "two retraces a step";
    return steps;
}

struct StepRow {
    int k, width, rows, top, bottom, left, right;
};

TEST(IntroZoom, EachStepShowsThePictureResampledInItsPlaceAndNothingElse) {
    const auto picture = NumberedPicture();
    std::vector<std::uint8_t> buffer(kIntroPictureBytes, 0);
    TestMachine machine;
    const auto steps = ZoomSteps(picture, buffer, machine);
    ASSERT_EQ(steps.size(), 33u);
    const StepRow table[] = {{0, 12, 4, 60, 63, 165, 176},    {1, 21, 7, 59, 65, 160, 180},
                             {8, 84, 28, 52, 79, 125, 208},   {16, 156, 52, 44, 95, 85, 240},
                             {24, 228, 76, 36, 111, 45, 272}, {32, 300, 100, 28, 127, 5, 304}};
    for (const StepRow& row : table) {
        SCOPED_TRACE("step " + std::to_string(row.k));
        const Screen& screen = steps.at(row.k);
        const Box box = LitArea(screen);
        EXPECT_EQ(box.top, row.top);
        EXPECT_EQ(box.bottom, row.bottom);
        EXPECT_EQ(box.left, row.left);
        EXPECT_EQ(box.right, row.right);
        EXPECT_EQ(box.right - box.left + 1, row.width);
        EXPECT_EQ(box.bottom - box.top + 1, row.rows);
        EXPECT_TRUE(screen == ExpectedStep(row.k, picture));
    }
    for (int k = 0; k <= 32; ++k)
        EXPECT_TRUE(steps.at(k) == ExpectedStep(k, picture)) << "step " << k;
}

TEST(IntroZoom, StepZeroIsTheTwelveByFourThumbnail) {
    const auto picture = NumberedPicture();
    std::vector<std::uint8_t> buffer(kIntroPictureBytes, 0);
    TestMachine machine;
    const Screen screen = ZoomSteps(picture, buffer, machine).at(0);
    const int columns[12] = {0, 28, 55, 82, 109, 136, 164, 191, 218, 245, 272, 299};
    const int rows[4] = {0, 25, 50, 75};
    Screen expected(kScreenBytes, 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 12; ++j)
            expected[static_cast<std::size_t>((60 + i) * 320 + 165 + j)] =
                picture[static_cast<std::size_t>(columns[j] * 100 + rows[i])];
    EXPECT_TRUE(screen == expected);
}

TEST(IntroZoom, LastStepShowsTheBuiltInPicturePixelForPixel) {
    std::vector<std::uint8_t> buffer(kIntroPictureBytes, 0);
    TestMachine machine;
    const Screen screen = ZoomSteps(kIntroPicture, buffer, machine).at(32);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool inside = y >= 28 && y <= 127 && x >= 5 && x <= 304;
            const std::uint8_t want =
                inside ? kIntroPicture[static_cast<std::size_t>((x - 5) * 100 + y - 28)] : 0;
            ASSERT_EQ(screen[static_cast<std::size_t>(y * 320 + x)], want) << x << "," << y;
        }
    }
    // The buffer ends as the picture turned into rows.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ(buffer[static_cast<std::size_t>(y * 300 + x)],
                      kIntroPicture[static_cast<std::size_t>(x * 100 + y)]);
}

TEST(IntroZoom, ShowIntroClearsTheBufferBeforeTheZoom) {
    // A buffer that comes in full of rubbish: the columns right of each step's width
    // must still show black.
    std::vector<std::uint8_t> buffer(kIntroPictureBytes, 0xAA);
    TestMachine machine;
    IntroState intro;
    Screen firstStep;
    machine.host.onFrame = [&](std::uint64_t frame) {
        if (frame == 3) firstStep = VideoMemory(machine);
    };
    ShowIntro(machine.pc, intro, buffer);
    EXPECT_TRUE(firstStep == ExpectedStep(0, kIntroPicture));
}

} // namespace
} // namespace morva
