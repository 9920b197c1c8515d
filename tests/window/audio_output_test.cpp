// The audio output over SDL's dummy and disk drivers, which pull samples in real time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <ostream>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/sdl/sdl_audio_output.h"

namespace morva {

// Names a format in test listings and failures (found beside AudioFormat).
static void PrintTo(const AudioFormat& f, std::ostream* os) {
    *os << f.rate << " Hz, " << f.channels << " channel(s), " << f.bits << " bits";
}

namespace {

using namespace std::chrono_literals;

// Polls every 5 ms until the counter reaches the target, and gives up after five seconds so that a
// silent device fails the test instead of hanging it. The steady clock keeps changes to the system
// time out of the limit.
bool WaitFor(const std::atomic<int>& value, int atLeast) {
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (value.load() < atLeast) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class AudioFormats : public ::testing::TestWithParam<AudioFormat> {};

// Over SDL's disk driver, which writes each buffer to a file at the pace of a real
// device, silence while paused: the file growing is the device's time passing.
TEST_P(AudioFormats, PullWholeSampleFramesWhileStartedAndNothingOnceStopped) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("morva2-audio-" + std::to_string(getpid()) + "-" +
                                                  std::to_string(GetParam().rate) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    const AudioFormat format = GetParam();
    const int frameBytes = format.channels * format.bits / 8;
    std::atomic<int> calls = 0;
    std::atomic<int> bufferBytes = 0;
    std::atomic<bool> inside = false;
    std::atomic<bool> partialFrame = false;
    std::atomic<bool> stopping = false;
    SdlAudioOutput output;
    std::string error;
    ASSERT_TRUE(output.Open(
        format,
        [&](std::span<std::uint8_t> bytes) {
            inside = true;
            if (bytes.size() % frameBytes != 0) partialFrame = true;
            bufferBytes = static_cast<int>(bytes.size());
            // A slow mix while the test stops the output: a Stop that did not wait
            // for the callback would return with it still inside.
            if (stopping.load()) {
                for (int i = 0; i < 100'000; ++i)
                    std::this_thread::yield();
            }
            ++calls;
            inside = false;
        },
        error))
        << error;
    EXPECT_EQ(calls.load(), 0) << "nothing pulled before Start";
    output.Start();
    ASSERT_TRUE(WaitFor(calls, 3));
    stopping = true;
    output.Stop();
    EXPECT_FALSE(inside.load()) << "Stop returns with the callback finished";
    const int stoppedAt = calls.load();
    // Three more buffers' time on the device: no pull in it.
    std::error_code ec;
    const auto written = [&] { return static_cast<int>(std::filesystem::file_size(file, ec)); };
    const int writtenAtStop = written();
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (written() < writtenAtStop + 3 * bufferBytes && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(5ms);
    ASSERT_GE(written(), writtenAtStop + 3 * bufferBytes) << "the device's time did not pass";
    EXPECT_EQ(calls.load(), stoppedAt) << "stopped: no more pulls";
    EXPECT_FALSE(partialFrame.load());
    stopping = false;
    output.Start();
    EXPECT_TRUE(WaitFor(calls, stoppedAt + 1)) << "starts again";
    output.Close();
    std::filesystem::remove(file);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

INSTANTIATE_TEST_SUITE_P(KitFormats, AudioFormats,
                         ::testing::Values(AudioFormat{8000, 1, 8}, AudioFormat{22000, 2, 8},
                                           AudioFormat{44100, 2, 16}),
                         [](const ::testing::TestParamInfo<AudioFormat>& p) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // giving for example 8000Hz_1ch_8bit.
                             return std::to_string(p.param.rate) + "Hz_" +
                                    std::to_string(p.param.channels) + "ch_" +
                                    std::to_string(p.param.bits) + "bit";
                         });

TEST(SdlAudioOutput, FailsWithTheReasonWhenThereIsNoDevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioOutput output;
    std::string error;
    EXPECT_FALSE(output.Open(
        AudioFormat{}, [](std::span<std::uint8_t>) {}, error));
    EXPECT_FALSE(error.empty());
    // The environment belongs to the whole process, so the bad driver name is removed before other
    // tests run.
    unsetenv("SDL_AUDIODRIVER");
}

// Forty milliseconds rounded down to a power of two: at 22000 Hz that is 880 frames, which gives
// 512 although 1024 is nearer.
TEST(SdlAudioOutput, BufferIsAboutFortyMillisecondsAsAPowerOfTwo) {
    EXPECT_EQ(AudioBufferFrames(8000), 256);
    EXPECT_EQ(AudioBufferFrames(22000), 512);
    EXPECT_EQ(AudioBufferFrames(44100), 1024);
    EXPECT_EQ(AudioBufferFrames(62799), 2048);
}

} // namespace
} // namespace morva
