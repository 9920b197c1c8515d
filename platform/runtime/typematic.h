#pragma once
// Key repeat made by the program itself for the keys of its own window or page, so
// that the user's system settings are never touched: after the delay, a held key repeats at
// the rate set by the BIOS typematic codes. Time is given in by the caller.
#include <chrono>
#include <optional>

#include "platform/pc/pc.h"

namespace morva {

class Typematic {
  public:
    using Clock = std::chrono::steady_clock;

    // BIOS keyboard service 03h/05h: delay code 0..3 (250..1000 ms), rate code 0..31
    // (30 down to 2 repeats per second).
    void SetCodes(std::uint8_t delayCode, std::uint8_t rateCode);
    Clock::duration Delay() const { return delay_; }
    Clock::duration Interval() const { return interval_; }

    // A key went down: it is typed once now and repeats while held.
    void Press(Keystroke key, int hostKey, Clock::time_point now);
    void Release(int hostKey);
    void ReleaseAll() { held_.reset(); }

    // When the next repeat is due, if a key is held.
    std::optional<Clock::time_point> NextDue() const;
    // The repeats due up to now, one at a time: a repeat keystroke or nothing.
    std::optional<Keystroke> TakeDue(Clock::time_point now);

  private:
    struct Held {
        Keystroke key;
        int hostKey;
        Clock::time_point nextRepeat;
    };
    // The BIOS default until the program sets its own: 500 ms, 10.9 per second.
    Clock::duration delay_ = std::chrono::milliseconds(500);
    Clock::duration interval_ = std::chrono::microseconds(91'743);
    std::optional<Held> held_;
};

} // namespace morva
