// The tune as the build makes it: a 4-channel module of over two minutes
// that loops back to its start at the same speed, with every channel sounding and
// no clipping in the kit's 8-bit mixes.
#include <gtest/gtest.h>
#include <xmp.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace {

struct Player {
    Player() : context(xmp_create_context()) {}
    ~Player() {
        if (loaded) xmp_end_player(context), xmp_release_module(context);
        xmp_free_context(context);
    }
    bool Load() { return loaded = xmp_load_module(context, MORVA_MODULE) == 0; }
    xmp_context context;
    bool loaded = false;
};

// Renders seconds of 8-bit unsigned sound at 22,000 Hz, with only `solo` heard
// when it is 0..3.
std::vector<std::uint8_t> Render(int seconds, int flags, int solo = -1) {
    Player player;
    if (!player.Load()) return {};
    xmp_start_player(player.context, 22'000, flags | XMP_FORMAT_8BIT | XMP_FORMAT_UNSIGNED);
    for (int channel = 0; channel < 4 && solo >= 0; ++channel) {
        xmp_channel_mute(player.context, channel, channel != solo);
    }
    const int channels = flags & XMP_FORMAT_MONO ? 1 : 2;
    std::vector<std::uint8_t> sound(static_cast<std::size_t>(22'000 * seconds * channels));
    xmp_play_buffer(player.context, sound.data(), static_cast<int>(sound.size()), 0);
    return sound;
}

int Peak(const std::vector<std::uint8_t>& sound) {
    int peak = 0;
    for (std::uint8_t s : sound)
        peak = std::max(peak, std::abs(s - 128));
    return peak;
}

double Rms(const std::vector<std::uint8_t>& sound) {
    double sum = 0;
    for (std::uint8_t s : sound)
        sum += (s - 128.0) * (s - 128.0);
    return sound.empty() ? 0 : std::sqrt(sum / static_cast<double>(sound.size()));
}

TEST(Tune, IsAFourChannelModuleOfOverTwoMinutes) {
    std::ifstream file(MORVA_MODULE, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 1084u);
    EXPECT_EQ(std::string(bytes.begin() + 1080, bytes.begin() + 1084), "M.K.");

    Player player;
    ASSERT_TRUE(player.Load());
    xmp_module_info info;
    xmp_get_module_info(player.context, &info);
    EXPECT_EQ(info.mod->chn, 4);
    std::set<int> used;
    for (int s = 0; s < info.mod->smp; ++s) {
        if (info.mod->xxs[s].len > 0) used.insert(s);
    }
    EXPECT_GE(used.size(), 5u);
    xmp_start_player(player.context, 22'000, 0);
    xmp_frame_info frame;
    xmp_get_frame_info(player.context, &frame);
    EXPECT_GE(frame.total_time, 120'000);
}

// Every looped sample repeats centred on zero: an offset in a loop moves the
// channel's mean level at each note start and volume change, which clicks.
TEST(Tune, EveryLoopedSampleAveragesZeroOverItsLoop) {
    Player player;
    ASSERT_TRUE(player.Load());
    xmp_module_info info;
    xmp_get_module_info(player.context, &info);
    int looped = 0;
    for (int s = 0; s < info.mod->smp; ++s) {
        const xmp_sample& sample = info.mod->xxs[s];
        if (!(sample.flg & XMP_SAMPLE_LOOP) || sample.lpe <= sample.lps) continue;
        ASSERT_FALSE(sample.flg & XMP_SAMPLE_16BIT);
        ++looped;
        const auto* data = reinterpret_cast<const std::int8_t*>(sample.data);
        long sum = 0;
        for (int i = sample.lps; i < sample.lpe; ++i)
            sum += data[i];
        const double mean = static_cast<double>(sum) / (sample.lpe - sample.lps);
        EXPECT_LE(std::abs(mean), 2.0) << "sample " << s + 1;
    }
    EXPECT_GE(looped, 4);
}

// Played past its end, the song comes back to its first order at its own speed
// and tempo, and keeps sounding.
TEST(Tune, LoopsBackToItsStartWithoutAChangeOfPace) {
    Player player;
    ASSERT_TRUE(player.Load());
    ASSERT_EQ(xmp_start_player(player.context, 22'000, XMP_FORMAT_MONO), 0);
    xmp_frame_info frame;
    ASSERT_EQ(xmp_play_frame(player.context), 0);
    xmp_get_frame_info(player.context, &frame);
    const int speed = frame.speed, bpm = frame.bpm;
    EXPECT_EQ(speed, 6);
    EXPECT_EQ(bpm, 125);
    int lastPosition = 0;
    bool looped = false;
    double playedMs = frame.frame_time / 1000.0;
    for (int i = 0; i < 200'000 && !looped; ++i) {
        xmp_play_frame(player.context);
        xmp_get_frame_info(player.context, &frame);
        playedMs += frame.frame_time / 1000.0;
        if (frame.loop_count > 0) {
            looped = true;
            EXPECT_GE(lastPosition, 16); // it came from the last orders...
            EXPECT_EQ(frame.pos, 0);     // ...straight to the first
            EXPECT_EQ(frame.row, 0);
            EXPECT_EQ(frame.speed, speed);
            EXPECT_EQ(frame.bpm, bpm);
            EXPECT_GE(playedMs, 120'000);
        }
        lastPosition = frame.pos;
    }
    EXPECT_TRUE(looped);
}

TEST(Tune, FirstHalfMinuteSoundsOnEveryChannel) {
    for (int channel = 0; channel < 4; ++channel) {
        const auto alone = Render(30, XMP_FORMAT_MONO, channel);
        ASSERT_FALSE(alone.empty());
        EXPECT_GT(Rms(alone), 2.0) << "channel " << channel;
    }
    EXPECT_GT(Rms(Render(30, XMP_FORMAT_MONO)), 8.0);
}

TEST(Tune, NeverClipsInTheKitsMonoAndStereoMixes) {
    for (const int flags : {XMP_FORMAT_MONO, 0}) {
        const auto sound = Render(135, flags);
        ASSERT_FALSE(sound.empty());
        EXPECT_LT(Peak(sound), 127) << (flags ? "mono" : "stereo");
    }
}

} // namespace
