#include "platform/sdl/sdl_waits.h"

#include <SDL.h>

#include <climits>
#include <thread>

namespace morva {

void SystemSdlWaits::WaitForEvent(std::optional<Clock::time_point> until) {
    int timeoutMs = -1; // for ever
    if (until) {
        const auto left = *until - Now();
        if (left <= Clock::duration::zero()) return;
        const auto wholeMs = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        if (wholeMs == 0) {
            // Under a millisecond, below the event wait's resolution: sleep it out.
            std::this_thread::sleep_until(*until);
            return;
        }
        timeoutMs = wholeMs > INT_MAX ? INT_MAX : static_cast<int>(wholeMs);
    }
    // Waits without taking the event: the host takes it when it looks.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

} // namespace morva
