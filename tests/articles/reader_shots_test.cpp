// The real program under the scripted runner with the data file the build makes:
// an article at rest, in the middle of a slide and at its end, and the menu after
// Esc, each compared with what the window must hold.
#include <gtest/gtest.h>

#include <filesystem>

#include "articles/article_directory.h"
#include "articles/article_file.h"
#include "articles/scroll_ring.h"
#include "screen/glyph_lines.h"
#include "tests/support/test_files.h"

namespace morva {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFractals = 8; // row 11, left column

using testing::ReadFile;

std::vector<std::uint8_t> Plane3(const std::string& dump) {
    return testing::DumpedPlane(dump, 3);
}

std::vector<std::uint8_t> WindowOf(const std::vector<std::uint8_t>& plane) {
    if (plane.empty()) return {};
    return {plane.begin() + kWindowOffset, plane.begin() + kWindowOffset + kWindowBytes};
}

struct ShotRun {
    int code = -1;
    fs::path folder;
};

// Runs the script once in the shots folder with the build's data file.
ShotRun RunScript() {
    ShotRun run{-1, fs::path(READER_SHOTS_DIR)};
    fs::remove_all(run.folder);
    fs::create_directories(run.folder);
    fs::copy_file(MORVA_DATA_FILE, run.folder / "MORVA002.DAT");
    fs::copy_file(READER_SCRIPT, run.folder / "reader.script");
    run.code = testing::RunCommand("cd '" + run.folder.string() +
                                   "' && '" MORVA_RUNNER_PATH
                                   "' --shots . reader.script >console.txt 2>stderr.txt");
    return run;
}

// The article as the reader holds it, from the same data file.
std::vector<std::uint8_t> ArticleLines(std::size_t article) {
    const auto data = ReadFile(MORVA_DATA_FILE);
    const auto& entry = kArticleDirectory[article];
    std::vector<std::uint8_t> raw(data.begin() + entry.offset,
                                  data.begin() + entry.offset + entry.length);
    std::vector<std::uint8_t> lines(60000, 0);
    ExpandArticle(raw, lines);
    return lines;
}

// The ring with article lines first..first+22 in slots 0..22.
std::vector<std::uint8_t> Ring(const std::vector<std::uint8_t>& lines, std::size_t first) {
    std::vector<std::uint8_t> ring(kRingBytes, 0);
    ScreenState screen;
    for (std::size_t s = 0; s < kRingSlots; ++s) {
        const std::span<const std::uint8_t> line(lines.data() + (first + s) * kLineGlyphs,
                                                 kLineGlyphs);
        RenderRingLine(screen, ring, static_cast<int>(s), line);
    }
    return ring;
}

std::vector<std::uint8_t> View(const std::vector<std::uint8_t>& ring, std::size_t start) {
    return {ring.begin() + static_cast<std::ptrdiff_t>(start),
            ring.begin() + static_cast<std::ptrdiff_t>(start + kWindowBytes)};
}

// One run, one test: the shots are written once and stay in the build folder.
TEST(ReaderShots, RestSlideEndAndTheMenuAfterwardsShowWhatTheyShould) {
    const auto run = RunScript();
    ASSERT_EQ(run.code, 0) << ReadFile(run.folder / "stderr.txt");
    auto dump = [&](const char* name) {
        return ReadFile(run.folder / (std::string(name) + ".vga"));
    };
    for (const char* name : {"menu-before", "rest", "slide", "end", "menu-after"})
        ASSERT_TRUE(fs::exists(run.folder / (std::string(name) + ".png"))) << name;

    const auto lines = ArticleLines(kFractals);
    const auto top = Ring(lines, 0);
    ASSERT_TRUE(std::any_of(top.begin(), top.end(), [](std::uint8_t b) { return b != 0; }));
    EXPECT_EQ(WindowOf(Plane3(dump("rest"))), View(top, 0)) << "at rest: lines 0..21";
    EXPECT_EQ(WindowOf(Plane3(dump("slide"))), View(top, 3 * kSlideStepBytes))
        << "third frame of the first slide: the text 12 rows higher";
    const auto last = static_cast<std::size_t>(kArticleDirectory[kFractals].lastTopLine);
    EXPECT_EQ(WindowOf(Plane3(dump("end"))), View(Ring(lines, last), 0))
        << "at the end: the last 22 lines";

    const auto before = dump("menu-before");
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(before == dump("menu-after")) << "the menu differs after reading";
    EXPECT_NE(Plane3(before), Plane3(dump("rest")));
}

} // namespace
} // namespace morva
