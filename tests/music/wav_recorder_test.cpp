// The WAV recorder: its timeline keeps step with the frames, the tune's samples
// while started and silence while stopped, and a valid RIFF file at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/music/wav_recorder.h"
#include "tests/music/music_fakes.h"
#include "tests/support/test_files.h"

namespace morva {
namespace {

// At 1,000 Hz, mono and 8 bits, one byte is one millisecond, so offsets into the data read
// directly as times.
TEST(WavRecorder, RecordsSilenceWhileStoppedAndTheSourceWhileStarted) {
    const auto path = testing::MakeTempFolder("music-kit-wav") / "out.wav";
    WavRecorder recorder(path);
    std::string error;
    int pulls = 0;
    ASSERT_TRUE(recorder.Open(
        {1'000, 1, 8},
        [&pulls](std::span<std::uint8_t> bytes) {
            ++pulls;
            // 0xC0 differs from the 8-bit silence value 0x80, so each byte shows whether it came
            // from this source.
            for (auto& b : bytes)
                b = 0xC0;
        },
        error));
    // 70 frames a second: 1000/70 = 14.29 samples a frame, the fraction carried.
    for (int i = 0; i < 70; ++i)
        recorder.Advance(1.0 / 70);
    // The 70 steps add up to one second, so the source should take over at about byte 1,000.
    recorder.Start();
    // Half a second started gives about 500 bytes, so the stop falls near byte 1,500.
    for (int i = 0; i < 35; ++i)
        recorder.Advance(1.0 / 70);
    recorder.Stop();
    recorder.Advance(0.25);
    ASSERT_TRUE(recorder.Finish(error)) << error;

    const std::string text = testing::ReadFile(path);
    // Copied to unsigned bytes because a plain char may be signed, and 0x80 or 0xC0 would then
    // compare as negative.
    const std::vector<std::uint8_t> file(text.begin(), text.end());
    ASSERT_GE(file.size(), 44u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(testing::LittleEndianAt(file, 20, 2), 1u);     // PCM
    EXPECT_EQ(testing::LittleEndianAt(file, 22, 2), 1u);     // mono
    EXPECT_EQ(testing::LittleEndianAt(file, 24, 4), 1'000u); // rate
    EXPECT_EQ(testing::LittleEndianAt(file, 28, 4), 1'000u); // bytes a second
    EXPECT_EQ(testing::LittleEndianAt(file, 32, 2), 1u);     // block
    EXPECT_EQ(testing::LittleEndianAt(file, 34, 2), 8u);
    EXPECT_EQ(std::string(file.begin() + 36, file.begin() + 40), "data");
    const std::uint32_t data = testing::LittleEndianAt(file, 40, 4);
    // 1,000 silent, 500 sounding and 250 silent bytes; the tolerance of one allows for rounding in
    // the summed 1/70 steps.
    EXPECT_NEAR(static_cast<double>(data), 1'750, 1);
    // The RIFF size leaves out its own first 8 bytes, so it is the other 36 header bytes plus the
    // data, plus a pad byte when the data length is odd: 1,750 gives 1,786, and so does 1,749.
    EXPECT_EQ(testing::LittleEndianAt(file, 4, 4), 36 + data + data % 2);
    ASSERT_GE(file.size(), 44 + data);
    EXPECT_GT(pulls, 0);
    // Takes a time in milliseconds and skips the 44-byte header. The times checked below stay a
    // sample or two off each switch, so rounding cannot upset them.
    const auto at = [&](int second1000) { return file[44 + static_cast<std::size_t>(second1000)]; };
    EXPECT_EQ(at(0), 0x80); // stopped: silence
    EXPECT_EQ(at(998), 0x80);
    EXPECT_EQ(at(1'001), 0xC0); // started
    EXPECT_EQ(at(1'498), 0xC0);
    EXPECT_EQ(at(1'502), 0x80); // stopped again
}

// Signed 16-bit samples rest at zero, unlike unsigned 8-bit ones at 0x80. Half a second at 8,000
// Hz is 4,000 frames of 4 bytes, hence 16,000 bytes.
TEST(WavRecorder, SixteenBitStereoSilenceIsZeroInFourByteFrames) {
    const auto path = testing::MakeTempFolder("music-kit-wav16") / "out.wav";
    WavRecorder recorder(path);
    std::string error;
    ASSERT_TRUE(recorder.Open(
        {8'000, 2, 16}, [](std::span<std::uint8_t>) {}, error));
    recorder.Advance(0.5);
    ASSERT_TRUE(recorder.Finish(error));
    const std::string text = testing::ReadFile(path);
    const std::vector<std::uint8_t> file(text.begin(), text.end());
    ASSERT_EQ(file.size(), 44u + 16'000u);
    EXPECT_EQ(testing::LittleEndianAt(file, 32, 2), 4u);
    EXPECT_EQ(testing::LittleEndianAt(file, 28, 4), 32'000u);
    EXPECT_TRUE(std::all_of(file.begin() + 44, file.end(), [](std::uint8_t b) { return b == 0; }));
}

// Advancing without a prior Open must be harmless, and Finish counts having nothing to write as
// success.
TEST(WavRecorder, NeverOpenedWritesNothingAndSucceeds) {
    const auto path = testing::MakeTempFolder("music-kit-wav_none") / "out.wav";
    WavRecorder recorder(path);
    recorder.Advance(1.0);
    std::string error;
    EXPECT_TRUE(recorder.Finish(error));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(WavRecorder, UnwritablePathFailsWithAReason) {
    // The folders "no/such" are not created, so the file cannot be either. Open is still expected
    // to succeed; the failure is reported by Finish, with the file's name in the message.
    WavRecorder recorder(testing::MakeTempFolder("music-kit-wav_bad") / "no" / "such" / "out.wav");
    std::string error;
    ASSERT_TRUE(recorder.Open(
        {8'000, 1, 8}, [](std::span<std::uint8_t>) {}, error));
    recorder.Advance(0.1);
    EXPECT_FALSE(recorder.Finish(error));
    EXPECT_NE(error.find("out.wav"), std::string::npos);
}

// Past the most its sizes can count, the recording stops at whole frames with one
// warning and the file holds what came before (a small limit stands for 4 GiB).
TEST(WavRecorder, StopsWithOneWarningBeforeItsSizesWouldOverflow) {
    const auto path = testing::MakeTempFolder("music-kit-wav-full") / "out.wav";
    // Declared before the recorder, whose callback holds a reference to it, so that it is
    // destroyed after the recorder.
    std::vector<std::string> warnings;
    // The limit of 1,001 is deliberately not a multiple of the 4-byte frame: 250 whole frames fit,
    // which makes 1,000 bytes.
    WavRecorder recorder(
        path, [&warnings](const std::string& text) { warnings.push_back(text); }, 1'001);
    std::string error;
    ASSERT_TRUE(recorder.Open(
        {1'000, 2, 16}, [](std::span<std::uint8_t>) {}, error));
    recorder.Start();
    // Two steps reach 800 bytes, the third has room for only 200 of its 400, and the remaining
    // seven must add neither data nor another warning.
    for (int i = 0; i < 10; ++i)
        recorder.Advance(0.1); // 400 bytes each time
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("stops at 1000 bytes"), std::string::npos) << warnings[0];
    // Reaching the limit is not an error: Finish still succeeds, and both header sizes describe
    // the shortened data.
    ASSERT_TRUE(recorder.Finish(error)) << error;
    const std::string text = testing::ReadFile(path);
    const std::vector<std::uint8_t> file(text.begin(), text.end());
    ASSERT_EQ(file.size(), 44u + 1'000u);
    EXPECT_EQ(testing::LittleEndianAt(file, 40, 4), 1'000u);
    EXPECT_EQ(testing::LittleEndianAt(file, 4, 4), 36u + 1'000u);
}

} // namespace
} // namespace morva
