// The display's frames as a host reports them: their rate measured from their times,
// and when the program's retraces are to be taken from them.
#include "platform/runtime/display_beat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/pc/vga_adapter.h"

namespace morva {
namespace {

using Clock = DisplayBeat::Clock;

Clock::duration Seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

// Frames at `rate` from t = 100 s, frame i moved by jitter(i) seconds, and those
// for which dropped(i) never reported; the time just after the last one.
Clock::time_point Report(DisplayBeat& beat, double rate, int count,
                         const std::function<double(int)>& jitter,
                         const std::function<bool(int)>& dropped) {
    const Clock::time_point start{std::chrono::seconds(100)};
    Clock::time_point at = start;
    for (int i = 0; i < count; ++i) {
        at = start + Seconds(i / rate + jitter(i));
        if (!dropped(i)) beat.Frame(at);
    }
    return at + Seconds(0.001);
}

TEST(DisplayBeat, MeasuresTheDisplaysRateAndFollowsItOnlyNearTheModesRate) {
    const auto none = [](int) { return 0.0; };
    const auto never = [](int) { return false; };
    // Up to 1 ms either way, as the browser hands out its frame times.
    const auto jitter = [](int i) { return 0.001 * std::sin(i * 2.1); };
    struct Case {
        const char* what;
        double rate;
        std::function<double(int)> jitter;
        std::function<bool(int)> dropped;
        int count;
        bool known;
        bool follows60; // the 640x480 mode's 59.94 Hz
        bool follows70; // the 320x200 mode's 70.09 Hz
    };
    const Case cases[] = {
        {"60 Hz, even", 60.0, none, never, 40, true, true, false},
        {"60 Hz, jittering by 1 ms", 60.0, jitter, never, 40, true, true, false},
        {"60 Hz with every tenth frame dropped", 60.0, none, [](int i) { return i % 10 == 5; }, 60,
         true, true, false},
        {"59.94 Hz", kRefresh60, jitter, never, 40, true, true, false},
        {"70 Hz", 70.0, none, never, 40, true, false, true},
        {"60.5 Hz, 0.9 % off", 60.5, none, never, 40, true, false, false},
        {"75 Hz", 75.0, none, never, 40, true, false, false},
        {"too few frames yet", 60.0, none, never, DisplayBeat::kMeasured - 1, false, false, false},
        {"frames at no steady rate (shown when something changed)", 60.0,
         [](int i) { return (i * 37 % 10) / 600.0; }, never, 120, false, false, false},
    };
    for (const Case& c : cases) {
        DisplayBeat beat;
        const Clock::time_point now = Report(beat, c.rate, c.count, c.jitter, c.dropped);
        ASSERT_EQ(beat.Rate().has_value(), c.known) << c.what;
        if (c.known) {
            EXPECT_NEAR(*beat.Rate(), c.rate, c.rate * 0.0005) << c.what;
        }
        EXPECT_EQ(beat.Follows(kRefresh60, now), c.follows60) << c.what;
        EXPECT_EQ(beat.Follows(kRefresh70, now), c.follows70) << c.what;
    }
}

TEST(DisplayBeat, FramesThatStoppedAreNoBeatAndARunAfterABreakKeepsTheRate) {
    DisplayBeat beat;
    const auto none = [](int) { return 0.0; };
    const Clock::time_point end = Report(beat, 60.0, 40, none, [](int) { return false; });
    EXPECT_TRUE(beat.Follows(kRefresh60, end + Seconds(2.5 / 60)));
    EXPECT_FALSE(beat.Follows(kRefresh60, end + Seconds(3.5 / 60))) << "three frames missing";
    // A second later frames come again: the rate is the display's, at once.
    beat.Frame(end + Seconds(1));
    EXPECT_TRUE(beat.Follows(kRefresh60, end + Seconds(1.001)));
    ASSERT_TRUE(beat.Rate());
    EXPECT_NEAR(*beat.Rate(), 60.0, 0.03);
    EXPECT_EQ(beat.Frames(), 41u);
    EXPECT_EQ(beat.FrameAt(41), end + Seconds(1));
    EXPECT_FALSE(beat.FrameAt(41 - DisplayBeat::kMeasured)) << "no longer kept";
    EXPECT_FALSE(beat.FrameAt(42)) << "not come yet";
}

} // namespace
} // namespace morva
