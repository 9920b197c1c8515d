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

    // A new run of ticks (a mode change): tick n falls at start + n periods.
    void Restart(Clock::time_point start, double framesPerSecond);

    // The tick that a retrace wait begun at now ends on: the first tick strictly after
    // both now and the tick handed out before. A late caller skips the ticks it
    // missed instead of catching up with a burst of frames.
    Clock::time_point NextTick(Clock::time_point now);

    // Number of the tick handed out last (0 before the first).
    std::int64_t LastTick() const { return last_; }
    Clock::time_point TickTime(std::int64_t n) const;

  private:
    Clock::time_point start_{};
    double periodNs_ = 1e9 / 70.0;
    std::int64_t last_ = 0;
};

} // namespace morva
