// The kit's rules over a player of the test's own, which records what it is told:
// they are the same for the window's, the runner's and the page's kit.
#include "platform/music/module_kit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fake_console.h"
#include "tests/support/test_files.h"

namespace morva {
namespace {

using testing::FakeConsole;

struct Told {
    std::vector<std::string> calls;
    bool openFails = false;
    bool startFails = false;
    std::string loadProblem;
};

class RecordingPlayer final : public ModulePlayer {
  public:
    explicit RecordingPlayer(Told& told) : told_(told) {}
    bool Open(const SoundChoice&, const AudioFormat&, std::string& error) override {
        told_.calls.push_back("open");
        if (told_.openFails) error = "none here";
        return !told_.openFails;
    }
    std::string Load(std::span<const std::uint8_t> module) override {
        told_.calls.push_back("load " + std::to_string(module.size()));
        return told_.loadProblem;
    }
    bool Start() override {
        told_.calls.push_back("start");
        return !told_.startFails;
    }
    void Stop() override { told_.calls.push_back("stop"); }
    void Free() override { told_.calls.push_back("free"); }
    void Warned(std::string_view line) override {
        told_.calls.push_back("warned " + std::string(line));
    }

  private:
    Told& told_;
};

struct KitFixture {
    KitFixture() { folder.Write("TUNE.MOD", std::string_view("four")); }
    void Open() {
        FakeConsole answers("12");
        kit.SoundSetupDialog(answers);
        kit.InitSoundDevice(console);
    }

    testing::TempFolder folder{"module-kit-" + testing::CurrentTestName()};
    Told told;
    FakeConsole console{""};
    ModuleKit kit{folder.path, std::make_unique<RecordingPlayer>(told)};
};

using Calls = std::vector<std::string>;

TEST(ModuleKit, PlaysOnlyALoadedModuleOnAnOpenDeviceAndStopsBeforeFreeing) {
    KitFixture f;
    f.kit.StartMusic(); // no device, no module
    f.Open();
    f.kit.StartMusic(); // no module
    ASSERT_TRUE(f.kit.LoadModule("tune.mod", f.console));
    f.kit.StartMusic();
    f.kit.StartMusic(); // playing already
    EXPECT_TRUE(f.kit.LoadModule("tune.mod", f.console)) << "found, and kept";
    f.kit.StopMusic();
    f.kit.StopMusic(); // stopped already
    f.kit.StartMusic();
    f.kit.FreeModule();
    f.kit.FreeModule();
    f.kit.StartMusic(); // freed
    EXPECT_EQ(f.told.calls, (Calls{"open", "load 4", "start", "stop", "start", "stop", "free"}));
}

TEST(ModuleKit, ALoadReplacesAStoppedModuleAndAMissingOneIsReported) {
    KitFixture f;
    f.Open();
    EXPECT_FALSE(f.kit.LoadModule("other.mod", f.console));
    ASSERT_TRUE(f.kit.LoadModule("TUNE.MOD", f.console));
    ASSERT_TRUE(f.kit.LoadModule("TUNE.MOD", f.console));
    EXPECT_EQ(f.told.calls, (Calls{"open", "load 4", "free", "load 4"}));
}

TEST(ModuleKit, WarningsGoToTheConsoleAndThePlayerAndLeaveTheKitSilent) {
    KitFixture f;
    f.told.openFails = true;
    f.told.loadProblem = "not a module";
    f.Open();
    ASSERT_TRUE(f.kit.LoadModule("TUNE.MOD", f.console));
    f.kit.StartMusic();
    EXPECT_NE(f.console.text.find("Sound: no audio device"), std::string::npos) << f.console.text;
    EXPECT_NE(f.console.text.find("not a module"), std::string::npos) << f.console.text;
    ASSERT_EQ(f.told.calls.size(), 4u);
    EXPECT_EQ(f.told.calls[0], "open");
    EXPECT_EQ(f.told.calls[1].rfind("warned Sound: no audio device", 0), 0u) << f.told.calls[1];
    EXPECT_EQ(f.told.calls[2], "load 4");
    EXPECT_EQ(f.told.calls[3].rfind("warned ", 0), 0u);
    EXPECT_EQ(f.told.calls[3].find('\n'), std::string::npos) << "the line without its end";
}

TEST(ModuleKit, APlayerThatCannotStartLeavesNothingPlaying) {
    KitFixture f;
    f.told.startFails = true;
    f.Open();
    ASSERT_TRUE(f.kit.LoadModule("TUNE.MOD", f.console));
    f.kit.StartMusic();
    f.kit.StopMusic();
    f.kit.FreeModule();
    EXPECT_EQ(f.told.calls, (Calls{"open", "load 4", "start", "free"})) << "no stop";
}

TEST(ModuleKit, AModuleTooLargeIsRefusedBeforeThePlayerSeesIt) {
    KitFixture f;
    f.Open();
    std::filesystem::resize_file(f.folder.path / "TUNE.MOD", kMostModuleBytes + 1);
    ASSERT_TRUE(f.kit.LoadModule("TUNE.MOD", f.console));
    EXPECT_EQ(f.told.calls.size(), 2u) << "open, then only the warning";
    EXPECT_NE(f.console.text.find("more than the"), std::string::npos) << f.console.text;
}

} // namespace
} // namespace morva
