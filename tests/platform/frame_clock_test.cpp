#include <gtest/gtest.h>

#include <chrono>

#include "platform/pc/vga_adapter.h"
#include "platform/runtime/frame_clock.h"

namespace morva {
namespace {

using Clock = FrameClock::Clock;
using std::chrono::nanoseconds;

// A moment a fraction of periods after the start.
Clock::time_point At(Clock::time_point start, double periods, double rate) {
    return start + std::chrono::duration_cast<Clock::duration>(
                       std::chrono::duration<double>(periods / rate));
}

struct CallCase {
    const char* what;
    double calledAtPeriods; // when the program asks for the retrace
    std::int64_t tick;      // the tick it gets
};

// One program run after Restart: each call in order, at 70 Hz.
TEST(FrameClock, EachCallGetsTheTickAfterTheLastOneAndAFewMissedOnesAtOnce) {
    const CallCase calls[] = {
        {"right at the start: the first tick, not the start itself", 0.0, 1},
        {"early again, before tick 1 has passed: still one tick later", 0.5, 2},
        {"just after tick 2", 2.01, 3},
        {"late by two frames: tick 4, already due", 5.3, 4},
        {"and tick 5 at once, so the timeline holds", 5.3, 5},
        {"caught up: tick 6 is still to come", 5.4, 6},
        {"stopped for a while: four due ticks are left to make up", 20.5, 17},
        {"the next of them", 20.6, 18},
        {"stopped again", 30.5, 27},
        {"long after", 1000.5, 997},
    };
    const Clock::time_point start{std::chrono::seconds(1000)};
    FrameClock clock;
    clock.Restart(start, kRefresh70);
    for (const CallCase& c : calls) {
        const auto tick = clock.NextTick(At(start, c.calledAtPeriods, kRefresh70));
        EXPECT_EQ(clock.LastTick(), c.tick) << c.what;
        EXPECT_EQ(tick, clock.TickTime(c.tick)) << c.what;
    }
}

TEST(FrameClock, ALateCallerMakesUpAtMostTheCatchUpTicks) {
    const Clock::time_point start{std::chrono::seconds(5)};
    FrameClock clock;
    clock.Restart(start, kRefresh60);
    const auto muchLater = clock.TickTime(600) + nanoseconds(1);
    int atOnce = 0;
    while (clock.NextTick(muchLater) <= muchLater)
        ++atOnce;
    EXPECT_EQ(atOnce, FrameClock::kCatchUpTicks);
    EXPECT_EQ(clock.LastTick(), 601) << "then the tick after now";
}

TEST(FrameClock, AfterAPauseTheFirstTickIsTheOneAfterNow) {
    const Clock::time_point start{std::chrono::seconds(5)};
    FrameClock clock;
    clock.Restart(start, kRefresh70);
    clock.NextTick(At(start, 0.2, kRefresh70));
    EXPECT_EQ(clock.NextTickAfterPause(At(start, 30.5, kRefresh70)), clock.TickTime(31));
    EXPECT_EQ(clock.NextTickAfterPause(At(start, 30.6, kRefresh70)), clock.TickTime(32))
        << "never the same tick twice";
}

TEST(FrameClock, TicksAreAbsoluteSoTheyDoNotDriftOverAnHour) {
    const Clock::time_point start{};
    FrameClock clock;
    clock.Restart(start, kRefresh70);
    const std::int64_t hour = 70 * 3600;
    const double exactNs = static_cast<double>(hour) * 1e9 / kRefresh70;
    const auto off = clock.TickTime(hour) - start - nanoseconds(static_cast<long long>(exactNs));
    EXPECT_LE(std::chrono::abs(off), nanoseconds(1));
    // The two refresh rates as a VGA's dot clock makes them.
    EXPECT_NEAR(kRefresh70, 70.086, 0.001);
    EXPECT_NEAR(kRefresh60, 59.94, 0.001);
}

TEST(FrameClock, RestartBeginsNewTicksAtTheNewRate) {
    const Clock::time_point start{std::chrono::seconds(1)};
    FrameClock clock;
    clock.Restart(start, kRefresh70);
    clock.NextTick(At(start, 50.2, kRefresh70));
    ASSERT_EQ(clock.LastTick(), 50 - FrameClock::kCatchUpTicks + 1);
    const auto modeSet = At(start, 50.7, kRefresh70);
    clock.Restart(modeSet, kRefresh60);
    EXPECT_EQ(clock.NextTick(modeSet), At(modeSet, 1.0, kRefresh60));
    EXPECT_EQ(clock.LastTick(), 1);
}

} // namespace
} // namespace morva
