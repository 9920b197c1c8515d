#pragma once
// The frame ticks of the emulated display: absolute deadlines start + n periods on a
// monotonic clock, so that frames keep the mode's rate however long each one takes.
// Time is given in by the caller.
#include <chrono>
#include <cstdint>

namespace morva {

class FrameClock {
  public:
    using Clock = std::chrono::steady_clock;

    // How many ticks that are already due a late caller gets at once, at most.
    static constexpr std::int64_t kCatchUpTicks = 4;

    // A new run of ticks (a mode change): tick n falls at start + n periods.
    void Restart(Clock::time_point start, double framesPerSecond);

    // The tick that a retrace wait begun at now ends on: the one after the tick
    // handed out before, which may already be due; a caller that fell behind gets
    // its missed ticks at once and so keeps the timeline. More than kCatchUpTicks
    // missed (the process was stopped, say) are dropped instead of raced through.
    Clock::time_point NextTick(Clock::time_point now);
    // The first tick strictly after now, for a caller that has not been asking for
    // ticks (it waited for a key): the time it spent waiting is nothing to make up.
    Clock::time_point NextTickAfterPause(Clock::time_point now);

    // Number of the tick handed out last (0 before the first).
    std::int64_t LastTick() const { return last_; }
    Clock::time_point TickTime(std::int64_t n) const;
    double PeriodSeconds() const { return periodNs_ / 1e9; }

  private:
    // The number of the last tick at or before now.
    std::int64_t TickAtOrBefore(Clock::time_point now) const;

    Clock::time_point start_{};
    double periodNs_ = 1e9 / 70.0;
    std::int64_t last_ = 0;
};

} // namespace morva
