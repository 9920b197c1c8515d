#include "platform/runtime/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace morva {

void FrameClock::Restart(Clock::time_point start, double framesPerSecond) {
    start_ = start;
    periodNs_ = 1e9 / framesPerSecond;
    last_ = 0;
}

FrameClock::Clock::time_point FrameClock::TickTime(std::int64_t n) const {
    const auto offset = std::llround(static_cast<double>(n) * periodNs_);
    return start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(offset));
}

std::int64_t FrameClock::TickAtOrBefore(Clock::time_point now) const {
    const double elapsedNs = std::chrono::duration<double, std::nano>(now - start_).count();
    auto n = static_cast<std::int64_t>(std::floor(elapsedNs / periodNs_));
    // The division is only near the truth; settle on the exact tick.
    while (TickTime(n + 1) <= now)
        ++n;
    while (TickTime(n) > now)
        --n;
    return n;
}

FrameClock::Clock::time_point FrameClock::NextTick(Clock::time_point now) {
    const std::int64_t due = TickAtOrBefore(now);
    if (due - last_ > kCatchUpTicks) last_ = due - kCatchUpTicks;
    ++last_;
    return TickTime(last_);
}

FrameClock::Clock::time_point FrameClock::NextTickAfterPause(Clock::time_point now) {
    last_ = std::max(last_, TickAtOrBefore(now));
    ++last_;
    return TickTime(last_);
}

} // namespace morva
