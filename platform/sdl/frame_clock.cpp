/*
 * Computes frame deadlines from one start time, with last_ keeping tick numbers rising from call
 * to call.
 */
#include "platform/sdl/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace morva {

void FrameClock::Restart(Clock::time_point start, double framesPerSecond) {
    start_ = start;
    periodNs_ = 1e9 / framesPerSecond;
    last_ = 0;
}

FrameClock::Clock::time_point FrameClock::TickTime(std::int64_t n) const {
    // Multiplying from the start instead of adding up periods keeps rounding errors from
    // accumulating.
    const auto offset = std::llround(static_cast<double>(n) * periodNs_);
    return start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(offset));
}

FrameClock::Clock::time_point FrameClock::NextTick(Clock::time_point now) {
    const double elapsedNs = std::chrono::duration<double, std::nano>(now - start_).count();
    auto n = static_cast<std::int64_t>(std::floor(elapsedNs / periodNs_)) + 1;
    // The division is only near the truth; settle on the exact first tick after now.
    while (TickTime(n) <= now)
        ++n;
    while (TickTime(n - 1) > now)
        --n;
    // If tick 5 was handed out and now is still before it, tick 6 is returned.
    last_ = std::max(n, last_ + 1);
    return TickTime(last_);
}

} // namespace morva
