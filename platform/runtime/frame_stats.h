#pragma once
// What the real-time core made of the program's frames, per video mode, for a report
// at the end (MORVA_STATS=1 for the window): ticks handed out, how late, and how many the timeline
// lost; the rate of ticks while the program animated; frames shown, frames left unshown because
// presenting had fallen behind, and how long presenting took; and how many ticks were
// the real display's frames, at its rate, rather than the mode's own clock.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace morva {

class FrameStats {
  public:
    using Clock = std::chrono::steady_clock;
    using Duration = Clock::duration;

    // The program stopped asking for ticks (it waited for a key, or set a mode): the
    // time until its next tick is no animation.
    void Pause() { previous_.reset(); }
    // A tick handed out at `at`, `late` after its deadline, with `lost` ticks before
    // it that the timeline had to drop.
    void Tick(std::uint8_t mode, Clock::time_point at, Duration late, std::int64_t lost);
    void Presented(std::uint8_t mode, Duration took);
    void NotShown(std::uint8_t mode);
    // The tick just counted was a frame of the display, which runs at `rate`.
    void OnDisplayBeat(std::uint8_t mode, double rate);

    // One line a mode that had ticks, in order of mode number.
    std::string Report() const;

  private:
    struct ModeFigures {
        std::int64_t ticks = 0;
        std::int64_t lateTicks = 0; // by more than 2 ms
        std::int64_t lostTicks = 0;
        std::int64_t notShown = 0;
        std::int64_t animatedIntervals = 0; // from one tick to the next, unpaused
        Duration animatedTime{};
        std::vector<float> presentMs;
        std::int64_t beatTicks = 0;
        double beatRate = 0;
    };
    struct LastTick {
        std::uint8_t mode;
        Clock::time_point at;
    };
    std::map<std::uint8_t, ModeFigures> modes_;
    std::optional<LastTick> previous_;
};

} // namespace morva
