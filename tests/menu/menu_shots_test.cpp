// The menu through the scripted runner: shots right after set-up, half way through
// the first fade, at the top of the page and scrolled to its end.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/menu/menu_fixture.h"
#include "tests/support/runner_run.h"
#include "tests/support/test_files.h"
#include "tests/support/test_machine.h"
#include "tests/support/test_png.h"

namespace {

namespace fs = std::filesystem;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    // Pure white pixels in the text window (pixel rows 38..477).
    int WhiteInWindow() const {
        int n = 0;
        for (int y = 38; y <= 477; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t at =
                    (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    3;
                n += rgb[at] == 255 && rgb[at + 1] == 255 && rgb[at + 2] == 255;
            }
        return n;
    }
    bool operator==(const Image&) const = default;
};

Image ReadPng(const fs::path& path) {
    std::optional<morva::testing::RgbImage> png = morva::testing::ReadRgbPng(path);
    if (!png) return {};
    return {png->width, png->height, std::move(png->rgb)};
}

using morva::testing::ReadFile;

// Plane 3's first 38,400 bytes (the 640x480 screen) from a dump.
std::vector<std::uint8_t> DumpedPlane3(const fs::path& path) {
    auto plane = morva::testing::DumpedPlane(ReadFile(path), 3);
    if (!plane.empty()) plane.resize(38400);
    return plane;
}

// The program's text (header line, window, cursor) in plane 3 equals drawing the
// once-converted page anew with that cursor state.
void ExpectTextAsDrawnAnew(const fs::path& dump, morva::MenuCursor cursor) {
    const auto plane3 = DumpedPlane3(dump);
    ASSERT_EQ(plane3.size(), 38400U) << dump;
    const auto fresh = morva::testing::FreshScreen(cursor)[3];
    for (std::size_t i = 2800; i < 38400; ++i)
        ASSERT_EQ(plane3[i], fresh[i]) << dump << " offset " << i;
    for (std::size_t r = 7; r <= 26; ++r)
        for (std::size_t c = 3; c <= 38; ++c)
            ASSERT_EQ(plane3[80 * r + c], fresh[80 * r + c]) << dump << " header";
}

class MenuShots : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder_ / "shots");
        folder_.Write("MORVA002.DAT", std::string_view()); // empty: no article is opened
    }

    int Run(const std::string& script, const std::string& options) {
        std::ofstream(folder_ / "script.txt") << script;
        std::vector<std::string> arguments = morva::testing::Words(options);
        arguments.push_back("script.txt");
        return morva::testing::RunRunner(folder_.path, arguments).code;
    }

    // The frame of the menu's first fade step: the first WriteDac from entry 4.
    std::uint64_t FirstFadeFrame() {
        EXPECT_EQ(Run("type n\nidle\nkey x\n", "--trace trace.jsonl"), 0);
        for (const auto& e : morva::testing::ParseTrace(ReadFile(folder_ / "trace.jsonl")))
            if (e.op == "WriteDac" && e.Field("first") == "4") return std::stoull(e.Field("frame"));
        ADD_FAILURE() << "no fade in the trace";
        return 0;
    }

    const morva::testing::TempFolder folder_{"menu-shots"};
};

// The first frames line of the script: the wait from the music answer to the set-up shot.
std::uint64_t SetupWait(const std::string& script) {
    const auto at = script.find("\nframes ");
    if (at == std::string::npos) return 0;
    return std::stoull(script.substr(at + 8));
}

TEST_F(MenuShots, SetUpFadeTopAndEndLookAsTheyShould) {
    const std::uint64_t fade = FirstFadeFrame();
    ASSERT_GT(fade, 1U);
    const std::string script = ReadFile(MENU_SHOTS_SCRIPT);
    // The shot is taken as that frame's retrace begins: set-up done and the text
    // drawn hidden, the cursor not yet (it is drawn after the retrace before the fade).
    ASSERT_EQ(SetupWait(script), fade - 1) << "the script's first wait no longer ends right "
                                              "before the menu's first fade";
    ASSERT_EQ(Run(script, "--shots shots"), 0) << ReadFile(folder_ / "stderr.txt");

    const Image setup = ReadPng(folder_ / "shots/menu-setup.png");
    const Image half = ReadPng(folder_ / "shots/menu-half-faded.png");
    const Image top = ReadPng(folder_ / "shots/menu-top.png");
    const Image end = ReadPng(folder_ / "shots/menu-end.png");
    if (const char* keep = std::getenv("MENU_SHOTS_KEEP")) {
        for (const char* name :
             {"menu-setup.png", "menu-half-faded.png", "menu-top.png", "menu-end.png"})
            fs::copy_file(folder_ / "shots" / name, fs::path(keep) / name,
                          fs::copy_options::overwrite_existing);
    }
    for (const Image* image : {&setup, &half, &top, &end}) {
        ASSERT_EQ(image->width, 640);
        ASSERT_EQ(image->height, 480);
    }
    EXPECT_EQ(setup.WhiteInWindow(), 0) << "text shows before the fade";
    EXPECT_EQ(half.WhiteInWindow(), 0) << "no text entry is white half way";
    EXPECT_FALSE(half == setup) << "the fade has begun";
    EXPECT_GT(top.WhiteInWindow(), 5000) << "the page's text is white";
    EXPECT_FALSE(end == top);
    EXPECT_GT(end.WhiteInWindow(), 5000);
    ExpectTextAsDrawnAnew(folder_ / "shots/menu-top.vga", {3, 2, 0});
    ExpectTextAsDrawnAnew(folder_ / "shots/menu-end.vga", {19, 2, 7});
}

} // namespace
