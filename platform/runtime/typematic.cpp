#include "platform/runtime/typematic.h"

#include <array>
#include <cmath>

namespace morva {

namespace {
// Repeats per second for each rate code, as the keyboard controller defines them.
constexpr std::array<double, 32> kRates = {
    30.0, 26.7, 24.0, 21.8, 20.0, 18.5, 17.1, 16.0, 15.0, 13.3, 12.0, 10.9, 10.0, 9.2, 8.6, 8.0,
    7.5,  6.7,  6.0,  5.5,  5.0,  4.6,  4.3,  4.0,  3.7,  3.3,  3.0,  2.7,  2.5,  2.3, 2.1, 2.0};
} // namespace

void Typematic::SetCodes(std::uint8_t delayCode, std::uint8_t rateCode) {
    delay_ = std::chrono::milliseconds(250 * ((delayCode & 3) + 1));
    interval_ = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / kRates[rateCode & 31]));
}

void Typematic::Press(Keystroke key, int hostKey, Clock::time_point now) {
    held_ = Held{key, hostKey, now + delay_};
}

void Typematic::Release(int hostKey) {
    if (held_ && held_->hostKey == hostKey) held_.reset();
}

std::optional<Typematic::Clock::time_point> Typematic::NextDue() const {
    if (!held_) return std::nullopt;
    return held_->nextRepeat;
}

std::optional<Keystroke> Typematic::TakeDue(Clock::time_point now) {
    if (!held_ || now < held_->nextRepeat) return std::nullopt;
    // Deadlines are absolute, so repeats keep their rate however late we look.
    held_->nextRepeat += interval_;
    return held_->key;
}

} // namespace morva
