#pragma once
// The window host's time and its wait for SDL's next event, given in from outside:
// the system's in the program, a clock of their own in the tests, which then wait
// for what they check and never for time.
#include <optional>

#include "platform/runtime/frame_clock.h"

namespace morva {

class SdlWaits {
  public:
    using Clock = FrameClock::Clock;

    virtual ~SdlWaits() = default;
    virtual Clock::time_point Now() const = 0;
    // Returns once an event is in SDL's queue or the time (nothing: for ever) has come.
    virtual void WaitForEvent(std::optional<Clock::time_point> until) = 0;
};

// The steady clock and SDL's own wait.
class SystemSdlWaits final : public SdlWaits {
  public:
    Clock::time_point Now() const override { return Clock::now(); }
    void WaitForEvent(std::optional<Clock::time_point> until) override;
};

} // namespace morva
