// A whole run of the magazine through the scripted runner with a WAV recording:
// the recording takes the format of the chosen device, stays silent through the
// intro, carries the tune from StartMusic on, and is not made at all without music.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/runner_run.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::vector<std::uint8_t> wav;
    std::string trace;
};

using morva::testing::ReadFile;

// Runs the magazine in a folder of its own holding the tune and an empty data file.
Outcome RunMagazine(const std::string& name, const std::string& script) {
    const morva::testing::TempFolder folder("music-run-" + name);
    fs::copy_file(MORVA_MODULE, folder / "morva2.mod");
    folder.Write("MORVA002.DAT", std::string_view("\0", 1));
    folder.Write("run.script", script);
    Outcome run;
    run.code = morva::testing::RunRunner(
                   folder.path, {"--trace", "trace.jsonl", "--wav", "out.wav", "run.script"})
                   .code;
    const std::string wav = ReadFile(folder / "out.wav");
    run.wav.assign(wav.begin(), wav.end());
    run.trace = ReadFile(folder / "trace.jsonl");
    return run;
}

TEST(MusicRun, RecordingFollowsTheDeviceAndTheFlow) {
    // Stereo sample player on LPT1 at 24,000 Hz; a few cursor moves in the menu
    // let frames pass with the music on; X ends.
    const Outcome run =
        RunMagazine("stereo", "type y\ntype 76\nidle\nkey Down\nidle\nkey Down\nidle\n"
                              "key Up\nidle\ntype x\nidle\n");
    ASSERT_EQ(run.code, 0) << run.trace.substr(run.trace.size() > 2000 ? run.trace.size() - 2000
                                                                       : 0);
    ASSERT_GT(run.wav.size(), 44u);
    EXPECT_EQ(morva::testing::LittleEndianAt(run.wav, 22, 2), 2u);      // stereo
    EXPECT_EQ(morva::testing::LittleEndianAt(run.wav, 24, 4), 24'000u); // rate
    EXPECT_EQ(morva::testing::LittleEndianAt(run.wav, 34, 2), 8u);      // 8-bit
    const std::vector<std::uint8_t> samples(run.wav.begin() + 44, run.wav.end());

    // The intro runs without music: its first two seconds are silent.
    const std::size_t twoSeconds = 2 * 24'000 * 2;
    ASSERT_GT(samples.size(), twoSeconds);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.begin() + static_cast<long>(twoSeconds),
                            [](std::uint8_t s) { return s == 0x80; }));
    // After StartMusic the tune is heard.
    EXPECT_NE(run.trace.find("\"op\":\"StartMusic\""), std::string::npos);
    EXPECT_TRUE(std::any_of(samples.begin() + static_cast<long>(twoSeconds), samples.end(),
                            [](std::uint8_t s) { return s != 0x80; }));
}

TEST(MusicRun, NoMusicNoRecording) {
    const Outcome run = RunMagazine("silent", "type n\nidle\ntype x\nidle\n");
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.wav.empty());
}

} // namespace
