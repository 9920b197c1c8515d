// The real program under the scripted runner with the data file the build makes:
// an article at rest, in the middle of a slide and at its end, and the menu after
// Esc, each compared with what the window must hold.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "articles/article_directory.h"
#include "articles/article_file.h"
#include "articles/scroll_ring.h"
#include "screen/glyph_lines.h"

namespace morva {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFractals = 8; // row 11, left column
constexpr std::size_t kPlaneBytes = 65536;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plane 3 of a runner dump (mode byte, then planes 0..3).
std::vector<std::uint8_t> Plane3(const std::string& dump) {
    const auto start = 1 + 3 * kPlaneBytes;
    if (dump.size() < start + kPlaneBytes) return {};
    return {dump.begin() + static_cast<std::ptrdiff_t>(start),
            dump.begin() + static_cast<std::ptrdiff_t>(start + kPlaneBytes)};
}

std::vector<std::uint8_t> WindowOf(const std::vector<std::uint8_t>& plane) {
    if (plane.empty()) return {};
    return {plane.begin() + kWindowOffset, plane.begin() + kWindowOffset + kWindowBytes};
}

class ReaderShots : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        shots_ = fs::path(READER_SHOTS_DIR);
        fs::remove_all(shots_);
        fs::create_directories(shots_);
        fs::copy_file(MORVA_DATA_FILE, shots_ / "MORVA002.DAT");
        fs::copy_file(READER_SCRIPT, shots_ / "reader.script");
        const std::string command = "cd '" + shots_.string() + "' && '" MORVA_RUNNER_PATH
                                    "' --shots . reader.script >console.txt 2>stderr.txt";
        const int status = std::system(command.c_str());
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

        // The article as the reader holds it, from the same data file.
        const auto data = ReadAll(MORVA_DATA_FILE);
        const auto& entry = kArticleDirectory[kFractals];
        std::vector<std::uint8_t> raw(data.begin() + entry.offset, data.begin() + entry.offset + entry.length);
        lines_.assign(60000, 0);
        ExpandArticle(raw, lines_);
    }

    // The ring with article lines first..first+22 in slots 0..22.
    static std::vector<std::uint8_t> Ring(std::size_t first) {
        std::vector<std::uint8_t> ring(kRingBytes, 0);
        ScreenState screen;
        for (std::size_t s = 0; s < kRingSlots; ++s) {
            const std::span<const std::uint8_t> line(lines_.data() + (first + s) * 76, 76);
            RenderRingLine(screen, ring, static_cast<int>(s), line);
        }
        return ring;
    }
    static std::vector<std::uint8_t> View(const std::vector<std::uint8_t>& ring, std::size_t start) {
        return {ring.begin() + static_cast<std::ptrdiff_t>(start),
                ring.begin() + static_cast<std::ptrdiff_t>(start + kWindowBytes)};
    }

    static inline fs::path shots_;
    static inline int code_ = -1;
    static inline std::vector<std::uint8_t> lines_;
};

TEST_F(ReaderShots, RunEndsNormallyWithEveryShot) {
    EXPECT_EQ(code_, 0) << ReadAll(shots_ / "stderr.txt");
    for (const char* name : {"menu-before", "rest", "slide", "end", "menu-after"}) {
        EXPECT_TRUE(fs::exists(shots_ / (std::string(name) + ".png"))) << name;
        EXPECT_TRUE(fs::exists(shots_ / (std::string(name) + ".vga"))) << name;
    }
}

TEST_F(ReaderShots, ArticleAtRestShowsItsFirst22Lines) {
    const auto ring = Ring(0);
    ASSERT_TRUE(std::any_of(ring.begin(), ring.end(), [](std::uint8_t b) { return b != 0; }));
    EXPECT_EQ(WindowOf(Plane3(ReadAll(shots_ / "rest.vga"))), View(ring, 0));
}

TEST_F(ReaderShots, ThirdFrameOfTheFirstSlideShowsTheTextTwelveRowsHigher) {
    EXPECT_EQ(WindowOf(Plane3(ReadAll(shots_ / "slide.vga"))), View(Ring(0), 3 * kSlideStepBytes));
}

TEST_F(ReaderShots, ArticleAtItsEndShowsItsLast22Lines) {
    const auto last = static_cast<std::size_t>(kArticleDirectory[kFractals].lastTopLine);
    EXPECT_EQ(WindowOf(Plane3(ReadAll(shots_ / "end.vga"))), View(Ring(last), 0));
}

TEST_F(ReaderShots, MenuComesBackAsItWasWithTheCursorOnTheSameTitle) {
    const auto before = ReadAll(shots_ / "menu-before.vga");
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(before == ReadAll(shots_ / "menu-after.vga")) << "the menu differs after reading";
    EXPECT_NE(Plane3(before), Plane3(ReadAll(shots_ / "rest.vga")));
}

} // namespace
} // namespace morva
