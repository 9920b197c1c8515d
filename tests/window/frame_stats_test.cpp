#include "platform/sdl/frame_stats.h"

#include <gtest/gtest.h>

#include "platform/pc.h"

namespace morva {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(FrameStats, ReportsEachModesTicksFramesAndPresentTimes) {
    FrameStats stats;
    // 100 ticks of the 640x480 mode over 1.65 s, three of them late, 97 shown.
    for (int i = 1; i <= 100; ++i) {
        const auto late = i % 40 == 0 ? milliseconds(5) : microseconds(300);
        stats.Tick(kModePlanar640, late, microseconds(16683 * i - 3000));
        if (i % 33 == 0) {
            stats.NotShown(kModePlanar640);
        } else {
            stats.Presented(kModePlanar640, i == 50 ? milliseconds(12) : microseconds(1000 + i));
        }
    }
    stats.ModeSet();
    stats.Tick(kModeLinear320, microseconds(0), milliseconds(500));
    stats.ModeSet();
    stats.Tick(kModeLinear320, microseconds(2001), milliseconds(250));
    const std::string report = stats.Report();
    EXPECT_EQ(report,
              "morva2: mode 12h: 100 ticks in 1.67 s (60.05 a second), 97 frames presented, 3 "
              "not shown (presenting late), present median 1.05 ms / p99 1.10 ms / max 12.00 ms, "
              "2 ticks late by more than 2 ms\n"
              "morva2: mode 13h: 2 ticks in 0.75 s (2.67 a second), 0 frames presented, 0 not "
              "shown (presenting late), present median 0.00 ms / p99 0.00 ms / max 0.00 ms, 1 "
              "ticks late by more than 2 ms\n");
}

} // namespace
} // namespace morva
