#include "platform/web/web_kit.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "platform/music/pc_speaker.h"
#include "tests/support/fake_console.h"
#include "tests/support/fake_page.h"
#include "tests/support/test_files.h"

namespace morva {
namespace {

using testing::FakeConsole;
using testing::FakePage;

// The kit's initializer uses the folder's path and the page, so both must be declared before it.
// The test's name in the folder name keeps the tests' files apart.
struct KitFixture {
    testing::TempFolder folder{"web-kit-" + testing::CurrentTestName()};
    FakePage page;
    WebKit kit{folder.path, page};
};

struct DeviceCase {
    const char* what;
    const char* answers;
    int rate;
    int channels;
    int levels;
};

// Names the case in test listings and failures.
void PrintTo(const DeviceCase& c, std::ostream* os) {
    *os << c.what;
}

class KitDevices : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(KitDevices, OpenTheOutputWithTheDevicesCharacter) {
    const DeviceCase& c = GetParam();
    KitFixture f;
    FakeConsole console(c.answers);
    f.kit.SoundSetupDialog(console);
    f.kit.InitSoundDevice(console);
    EXPECT_EQ(f.page.audioRate, c.rate) << c.what;
    EXPECT_EQ(f.page.audioChannels, c.channels) << c.what;
    EXPECT_EQ(f.page.audioLevels, c.levels) << c.what;
    EXPECT_EQ(console.text.find("Sound: no audio device"), std::string::npos) << c.what;
}

// The answers are the keys typed in the dialog, in order. The speaker's expected levels come from
// SpeakerLevels, so they follow the rate instead of being fixed at 256.
INSTANTIATE_TEST_SUITE_P(
    Devices, KitDevices,
    ::testing::Values(DeviceCase{"sample player on LPT1, 8 kHz", "12", 8000, 1, 256},
                      DeviceCase{"Sound Blaster Pro, 220h, IRQ 7, 44.1 kHz", "622C", 44100, 2, 256},
                      DeviceCase{"the highest rate as the kit renders it", "8H", 49170, 2, 256},
                      DeviceCase{"PC speaker, 4 kHz: the speaker's levels", "41", 4000, 1,
                                 SpeakerLevels(4000)}));

TEST(WebKit, APageWithoutSoundGivesTheKitsWarningAndPlaysNothing) {
    KitFixture f;
    f.page.audioError = "the browser has no Web Audio";
    f.folder.Write("morva2.mod", std::string("M.K. a module"));
    FakeConsole console("12");
    f.kit.SoundSetupDialog(console);
    f.kit.InitSoundDevice(console);
    EXPECT_NE(console.text.find("Sound: no audio device (the browser has no Web Audio); "
                                "playing silently.\r\n"),
              std::string::npos);
    EXPECT_EQ(f.page.warnings, (std::vector<std::string>{"Sound: no audio device (the browser "
                                                         "has no Web Audio); playing silently."}));
    EXPECT_TRUE(f.kit.LoadModule("MORVA2.MOD", console));
    f.kit.StartMusic();
    EXPECT_TRUE(f.page.calls.empty());
}

TEST(WebKit, AMissingModuleIsReportedToTheProgram) {
    KitFixture f;
    FakeConsole console("12");
    f.kit.SoundSetupDialog(console);
    f.kit.InitSoundDevice(console);
    EXPECT_FALSE(f.kit.LoadModule("morva2.mod", console));
    EXPECT_TRUE(f.page.calls.empty());
}

TEST(WebKit, AModuleThePlayerRefusesWarnsAndStaysSilent) {
    KitFixture f;
    f.page.musicProblem = "not a module the player knows (ptr)";
    f.folder.Write("morva2.mod", std::string("not music"));
    FakeConsole console("12");
    f.kit.SoundSetupDialog(console);
    f.kit.InitSoundDevice(console);
    EXPECT_TRUE(f.kit.LoadModule("morva2.mod", console));
    EXPECT_NE(console.text.find(
                  "Sound: morva2.mod cannot be played (not a module the player knows (ptr)); "
                  "no music.\r\n"),
              std::string::npos);
    f.kit.StartMusic();
    EXPECT_EQ(f.page.calls, (std::vector<std::string>{"load"}));
}

// A file far larger than any module (a sparse gigabyte) is refused from its size,
// unread, with the same cap and warning as the window's kit; the page shows the
// warning too, and the program goes on without music.
TEST(WebKit, AModuleTooLargeIsRefusedUnreadWithTheKitsWarning) {
    KitFixture f;
    f.folder.Write("morva2.mod", std::string());
    std::filesystem::resize_file(f.folder.path / "morva2.mod", 1ull << 30);
    FakeConsole console("12");
    f.kit.SoundSetupDialog(console);
    f.kit.InitSoundDevice(console);
    EXPECT_TRUE(f.kit.LoadModule("morva2.mod", console));
    const std::string warning = "Sound: morva2.mod cannot be played (it is 1073741824 bytes, more "
                                "than the 8388608 it may be); no music.";
    EXPECT_NE(console.text.find(warning + "\r\n"), std::string::npos) << console.text;
    EXPECT_EQ(f.page.warnings, (std::vector<std::string>{warning}));
    f.kit.StartMusic();
    EXPECT_TRUE(f.page.calls.empty()) << "nothing handed to the player, nothing started";
}

// The page hears that music is wanted as the set-up begins, and the module is looked
// for only once the page has had the chance to put it in place.
TEST(WebKit, TheModuleIsTakenOnceThePageHasPutItInPlace) {
    KitFixture f;
    FakeConsole console("12");
    EXPECT_FALSE(f.page.musicWanted);
    f.kit.SoundSetupDialog(console);
    EXPECT_TRUE(f.page.musicWanted);
    f.kit.InitSoundDevice(console);
    f.page.onAwait = [&f] { f.folder.Write("morva2.mod", std::string("M.K. late")); };
    ASSERT_TRUE(f.kit.LoadModule("MORVA2.MOD", console));
    EXPECT_EQ(f.page.awaited, (std::vector<std::string>{"MORVA2.MOD"}));
    EXPECT_EQ(std::string(f.page.music.begin(), f.page.music.end()), "M.K. late");
}

TEST(WebKit, TheModulePlaysFromStartToStopAndIsFreed) {
    KitFixture f;
    f.folder.Write("MORVA2.MOD", std::string("M.K. a module"));
    FakeConsole console("12");
    f.kit.SoundSetupDialog(console);
    f.kit.StartMusic(); // no device, no module yet: nothing
    f.kit.InitSoundDevice(console);
    ASSERT_TRUE(f.kit.LoadModule("morva2.mod", console));
    EXPECT_EQ(std::string(f.page.music.begin(), f.page.music.end()), "M.K. a module");
    f.kit.StartMusic();
    f.kit.StartMusic(); // already playing
    f.kit.StopMusic();
    f.kit.FreeModule();
    EXPECT_EQ(f.page.calls, (std::vector<std::string>{"load", "start", "stop", "free"}));
}

} // namespace
} // namespace morva
