// The kit over libxmp: loading both module layouts and non-modules, playing in
// the output's pull, stopping to silence, the PC speaker's few levels.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>
#include <string_view>
#include <thread>

#include "platform/music/pc_speaker.h"
#include "platform/music/xmp_kit.h"
#include "tests/music/music_fakes.h"
#include "tests/support/test_files.h"

namespace morva {
namespace {

using testing::FakeConsole;
using testing::FakeOutput;

bool Silent(const std::vector<std::uint8_t>& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0x80; });
}

int Peak(const std::vector<std::uint8_t>& bytes) {
    int peak = 0;
    for (std::uint8_t b : bytes)
        peak = std::max(peak, std::abs(b - 0x80));
    return peak;
}

// A kit with its device chosen and opened, over a folder of its own.
struct KitFixture {
    explicit KitFixture(const std::string& name, const char* keys = "3111")
        : folder(testing::MakeTempFolder("music-kit-" + name)), kit(folder, output) {
        FakeConsole setup(keys);
        kit.SoundSetupDialog(setup);
        kit.InitSoundDevice(console);
    }
    std::filesystem::path folder;
    FakeOutput output;
    FakeConsole console;
    XmpKit kit;
};

struct LoadCase {
    const char* what;
    modc::Layout layout;
};

// Names the case in test listings and failures.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.what;
}

class KitLoads : public ::testing::TestWithParam<LoadCase> {};

TEST_P(KitLoads, BothLayoutsPlayFromTheStart) {
    KitFixture f(std::string("load_") +
                 (GetParam().layout == modc::Layout::kFifteen ? "15" : "31"));
    testing::WriteFile(f.folder / "MORVA2.MOD", testing::TestModule(GetParam().layout));
    // The name is found regardless of case, as on DOS.
    ASSERT_TRUE(f.kit.LoadModule("morva2.mod", f.console));
    EXPECT_EQ(f.console.text, "");
    f.kit.StartMusic();
    EXPECT_EQ(f.output.starts, 1);
    const auto sound = f.output.Pull(8000);
    EXPECT_GT(Peak(sound), 10);
    f.kit.StopMusic();
    EXPECT_EQ(f.output.stops, 1);
    EXPECT_TRUE(Silent(f.output.Pull(2000)));
    f.kit.FreeModule();
}

INSTANTIATE_TEST_SUITE_P(Layouts, KitLoads,
                         ::testing::Values(LoadCase{"31", modc::Layout::kThirtyOne},
                                           LoadCase{"15", modc::Layout::kFifteen}));

TEST(Kit, MissingFileIsTheOnlyFalse) {
    KitFixture f("missing");
    EXPECT_FALSE(f.kit.LoadModule("morva2.mod", f.console));
    std::filesystem::create_directory(f.folder / "morva2.mod");
    EXPECT_FALSE(f.kit.LoadModule("morva2.mod", f.console)); // a folder does not open as a file
    EXPECT_EQ(f.console.text, "");
}

TEST(Kit, FileThatIsNoModuleWarnsOnceAndPlaysNothing) {
    for (const std::vector<std::uint8_t>& bytes :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(3000, 'x')}) {
        KitFixture f("not_a_module");
        testing::WriteFile(f.folder / "morva2.mod", bytes);
        EXPECT_TRUE(f.kit.LoadModule("morva2.mod", f.console));
        EXPECT_NE(f.console.text.find("morva2.mod"), std::string::npos) << f.console.text;
        EXPECT_EQ(std::count(f.console.text.begin(), f.console.text.end(), '\n'), 1)
            << f.console.text;
        f.kit.StartMusic();
        EXPECT_EQ(f.output.starts, 0);
        EXPECT_TRUE(Silent(f.output.Pull(1000)));
        f.kit.StopMusic();
        f.kit.FreeModule();
    }
}

// A small Extended Module (XM): one pattern with one note, one instrument with one
// sample of a rising saw, and the given order list. Its loader, unlike the
// ProTracker one, keeps an order that names a pattern the module does not have.
std::vector<std::uint8_t> TinyXm(const std::vector<std::uint8_t>& orders) {
    std::vector<std::uint8_t> out;
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const auto text = [&out](std::string_view value, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            out.push_back(i < value.size() ? static_cast<std::uint8_t>(value[i]) : ' ');
    };
    text("Extended Module: ", 17);
    text("tiny", 20);
    out.push_back(0x1A);
    text("test", 20);
    put(0x0104, 2);
    // Header: its size, song length, restart, channels, patterns, instruments, flags,
    // tempo, BPM, then 256 orders.
    put(276, 4);
    for (std::uint32_t value : {std::uint32_t(orders.size()), 0u, 4u, 1u, 1u, 1u, 6u, 125u})
        put(value, 2);
    for (std::size_t i = 0; i < 256; ++i)
        out.push_back(i < orders.size() ? orders[i] : 0);
    // The pattern: 64 rows, a C-4 of instrument 1 on the first, the rest empty.
    std::vector<std::uint8_t> cells{0x83, 49, 1};
    cells.resize(4 * 64 - 1 + 3, 0x80);
    put(9, 4);
    out.push_back(0);
    put(64, 2);
    put(static_cast<std::uint32_t>(cells.size()), 2);
    out.insert(out.end(), cells.begin(), cells.end());
    // The instrument, one sample of 64 bytes.
    const std::size_t instrumentAt = out.size();
    put(263, 4);
    text("", 22);
    out.push_back(0);
    put(1, 2);
    put(40, 4);
    out.resize(instrumentAt + 263, 0);
    constexpr std::uint32_t kLength = 64;
    put(kLength, 4);
    put(0, 4);
    put(0, 4);
    for (int value : {64, 0, 0, 128, 0, 0}) // volume, finetune, type, panning, note, reserved
        out.push_back(static_cast<std::uint8_t>(value));
    text("", 22);
    // The sample's bytes as deltas: a saw rising by 16.
    for (std::uint32_t i = 0; i < kLength; ++i)
        out.push_back(i == 0 ? 0 : 16);
    return out;
}

// A module too large to be one is refused from its size, unread (a sparse gigabyte);
// one that loads but cannot play (no sample holds sound: none has a length, or the
// file ends after the patterns) is refused as well. Each
// warns once, naming the module and why, and the kit runs on silently.
TEST(Kit, ModuleTooLargeOrUnplayableWarnsOnceAndPlaysNothing) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"huge",
         [](const std::filesystem::path& path) {
             testing::WriteFile(path, {});
             std::filesystem::resize_file(path, 1ull << 30);
         },
         "(it is 1073741824 bytes, more than the 8388608 it may be)"},
        {"silent",
         [](const std::filesystem::path& path) {
             auto bytes = testing::TestModule(modc::Layout::kThirtyOne);
             // Every sample's length (a word at 42 + 30 * n) set to nothing.
             for (std::size_t n = 0; n < 31; ++n)
                 bytes[42 + 30 * n] = bytes[43 + 30 * n] = 0;
             testing::WriteFile(path, bytes);
         },
         "(its samples hold no sound)"},
        {"order_past_the_patterns",
         [](const std::filesystem::path& path) {
             testing::WriteFile(path, TinyXm({0, 5}));
         },
         "(order 1 is pattern 5, which it does not have)"},
        {"cut_after_the_patterns",
         [](const std::filesystem::path& path) {
             auto bytes = testing::TestModule(modc::Layout::kThirtyOne);
             // The header, the order table, "M.K." and the patterns it names; no sample data.
             const auto patterns =
                 *std::max_element(bytes.begin() + 952, bytes.begin() + 1080) + 1u;
             bytes.resize(1084 + patterns * 1024);
             testing::WriteFile(path, bytes);
         },
         "(its samples hold no sound)"},
    };
    for (const Case& c : cases) {
        KitFixture f(std::string("refused_") + c.what);
        c.make(f.folder / "morva2.mod");
        EXPECT_TRUE(f.kit.LoadModule("morva2.mod", f.console));
        EXPECT_EQ(f.console.text, std::string("Sound: morva2.mod cannot be played ") + c.reason +
                                      "; no music.\r\n");
        f.kit.StartMusic();
        EXPECT_EQ(f.output.starts, 0) << c.what;
        EXPECT_TRUE(Silent(f.output.Pull(1000)));
        f.kit.StopMusic();
        f.kit.FreeModule();
    }
}

TEST(Kit, TheTinyExtendedModulePlays) {
    KitFixture f("tiny_xm");
    testing::WriteFile(f.folder / "morva2.mod", TinyXm({0}));
    ASSERT_TRUE(f.kit.LoadModule("morva2.mod", f.console));
    EXPECT_EQ(f.console.text, "");
    f.kit.StartMusic();
    EXPECT_EQ(f.output.starts, 1);
    EXPECT_GT(Peak(f.output.Pull(8000)), 10);
    f.kit.StopMusic();
    f.kit.FreeModule();
}

TEST(Kit, NoAudioDeviceWarnsOnceAndRunsOnSilently) {
    const auto folder = testing::MakeTempFolder("music-kit-no_device");
    testing::WriteFile(folder / "morva2.mod", testing::TestModule(modc::Layout::kThirtyOne));
    FakeOutput output;
    output.opensOk = false;
    XmpKit kit(folder, output);
    FakeConsole console("11");
    kit.SoundSetupDialog(console);
    const std::size_t before = console.text.size();
    kit.InitSoundDevice(console);
    const std::string warning = console.text.substr(before);
    EXPECT_NE(warning.find("no card in this test"), std::string::npos) << warning;
    EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
    EXPECT_TRUE(kit.LoadModule("morva2.mod", console));
    kit.StartMusic();
    kit.StopMusic();
    kit.FreeModule();
    EXPECT_EQ(output.starts, 0);
}

TEST(Kit, FreedModuleDoesNotStartAgain) {
    KitFixture f("freed");
    testing::WriteFile(f.folder / "morva2.mod", testing::TestModule(modc::Layout::kThirtyOne));
    ASSERT_TRUE(f.kit.LoadModule("morva2.mod", f.console));
    f.kit.FreeModule();
    f.kit.StartMusic();
    EXPECT_EQ(f.output.starts, 0);
    EXPECT_TRUE(Silent(f.output.Pull(1000)));
}

// The device's thread pulls without pause while the program starts, stops and
// frees the tune: the kit's own lock keeps libxmp whole, and after the stop every
// pull is silence.
TEST(Kit, DeviceThreadPullingThroughStartStopAndFree) {
    KitFixture f("threaded");
    testing::WriteFile(f.folder / "morva2.mod", testing::TestModule(modc::Layout::kThirtyOne));
    ASSERT_TRUE(f.kit.LoadModule("morva2.mod", f.console));
    std::atomic<bool> running = true;
    std::atomic<int> loudPulls = 0;
    std::thread device([&] {
        std::vector<std::uint8_t> block(512);
        while (running) {
            f.output.source(block);
            if (Peak(block) > 10) ++loudPulls;
        }
    });
    f.kit.StartMusic();
    while (loudPulls < 20)
        std::this_thread::yield();
    f.kit.StopMusic();
    std::vector<std::uint8_t> after = f.output.Pull(4096);
    f.kit.FreeModule();
    running = false;
    device.join();
    EXPECT_TRUE(Silent(after));
}

// The speaker keeps only as many levels as timer ticks fit into one sample; the
// Sound Blaster keeps all 256.
TEST(Kit, PcSpeakerSoundsInFewLevels) {
    const auto levelsOf = [](const char* keys) {
        KitFixture f(std::string("speaker_") + keys, keys);
        testing::WriteFile(f.folder / "morva2.mod", testing::TestModule(modc::Layout::kThirtyOne));
        EXPECT_TRUE(f.kit.LoadModule("morva2.mod", f.console));
        f.kit.StartMusic();
        const auto sound = f.output.Pull(40'000);
        return std::set<std::uint8_t>(sound.begin(), sound.end()).size();
    };
    EXPECT_EQ(SpeakerLevels(44'100), 27);
    EXPECT_EQ(SpeakerLevels(4'000), kMostSpeakerLevels);
    EXPECT_LE(levelsOf("4C"), 27u);
    EXPECT_GT(levelsOf("4C"), 8u);
    EXPECT_LE(levelsOf("41"), 64u);
    EXPECT_GT(levelsOf("3111"), 64u);
}

TEST(PcSpeaker, QuantisingKeepsTheEndsAndTheLevelCount) {
    std::vector<std::uint8_t> ramp(256);
    for (int i = 0; i < 256; ++i)
        ramp[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    for (int levels : {2, 27, 64, 256}) {
        auto q = ramp;
        QuantiseToLevels(q, levels);
        EXPECT_EQ(std::set<std::uint8_t>(q.begin(), q.end()).size(),
                  static_cast<std::size_t>(levels));
        EXPECT_EQ(q.front(), 0);
        EXPECT_EQ(q.back(), 255);
        EXPECT_TRUE(std::is_sorted(q.begin(), q.end()));
        for (int i = 0; i < 256; ++i)
            EXPECT_LE(std::abs(q[static_cast<std::size_t>(i)] - i), 128 / (levels - 1) + 1);
    }
}

} // namespace
} // namespace morva
