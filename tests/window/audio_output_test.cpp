// The audio output over SDL's dummy driver, which pulls samples in real time.
#include <gtest/gtest.h>

#include <ostream>

#include <atomic>
#include <chrono>
#include <cstdlib>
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

TEST_P(AudioFormats, PullWholeSampleFramesWhileStartedAndNothingOnceStopped) {
    // SDL picks its driver when audio is initialised, so the variable must be set before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const AudioFormat format = GetParam();
    // One sample for each channel: 16-bit stereo gives 2 * 16 / 8 = 4 bytes, and a buffer of any
    // other multiple would split a frame.
    const int frameBytes = format.channels * format.bits / 8;
    // The callback runs on SDL's audio thread, hence the atomics. They are declared before the
    // output so that they outlive it, even when an assertion leaves the test early.
    std::atomic<int> calls = 0;
    std::atomic<bool> inside = false;
    std::atomic<bool> partialFrame = false;
    SdlAudioOutput output;
    std::string error;
    ASSERT_TRUE(output.Open(
        format,
        [&](std::span<std::uint8_t> bytes) {
            inside = true;
            if (bytes.size() % frameBytes != 0) partialFrame = true;
            std::this_thread::sleep_for(10ms); // a slow mix, to be caught by Stop
            ++calls;
            inside = false;
        },
        error))
        << error;
    EXPECT_EQ(calls.load(), 0) << "nothing pulled before Start";
    output.Start();
    ASSERT_TRUE(WaitFor(calls, 3));
    output.Stop();
    EXPECT_FALSE(inside.load()) << "Stop returns with the callback finished";
    const int stoppedAt = calls.load();
    // At 8000 Hz a buffer of 256 frames lasts 32 ms, so 150 ms leaves room for several pulls if
    // the device were still running.
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(calls.load(), stoppedAt) << "stopped: no more pulls";
    EXPECT_FALSE(partialFrame.load());
    output.Start();
    // The counter is not reset, so one more than the stopped count proves a new pull.
    EXPECT_TRUE(WaitFor(calls, stoppedAt + 1)) << "starts again";
    output.Close();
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
