#include "platform/runtime/frame_stats.h"

#include <gtest/gtest.h>

#include "platform/pc/pc.h"

namespace morva {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(FrameStats, ReportsEachModesTicksFramesAndPresentTimes) {
    FrameStats stats;
    const FrameStats::Clock::time_point start{std::chrono::seconds(100)};
    // 101 ticks of the 640x480 mode 16.7 ms apart, two of them late, 98 shown.
    for (int i = 0; i <= 100; ++i) {
        const auto late = i % 40 == 39 ? milliseconds(5) : microseconds(300);
        stats.Tick(kModePlanar640, start + microseconds(16700 * i), late, i == 60 ? 2 : 0);
        if (i % 33 == 32) {
            stats.NotShown(kModePlanar640);
        } else {
            stats.Presented(kModePlanar640, i == 50 ? milliseconds(12) : microseconds(1000 + i));
        }
    }
    // A wait for a key, then 14 ticks 50 ms apart of the 320x200 mode: the wait is
    // no animation.
    stats.Pause();
    for (int i = 0; i < 14; ++i)
        stats.Tick(kModeLinear320, start + std::chrono::seconds(10) + milliseconds(50 * i),
                   microseconds(2001), 0);
    EXPECT_EQ(stats.Report(),
              "morva2: mode 12h: 101 ticks (59.88 a second while animating), 2 lost, 2 late by "
              "more than 2 ms; 98 frames presented, 3 not shown (presenting late); present "
              "median 1.05 ms / p99 1.10 ms / max 12.00 ms\n"
              "morva2: mode 13h: 14 ticks (20.00 a second while animating), 0 lost, 14 late by "
              "more than 2 ms; 0 frames presented, 0 not shown (presenting late); present "
              "median 0.00 ms / p99 0.00 ms / max 0.00 ms\n");
}

} // namespace
} // namespace morva
