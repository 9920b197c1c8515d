#pragma once
// What the window made of the program's frames, per video mode, for a report at the
// end (MORVA_STATS=1): ticks handed out and how late, frames shown, frames left
// unshown because presenting had fallen behind, and how long presenting took.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace morva {

class FrameStats {
  public:
    using Duration = std::chrono::steady_clock::duration;

    // The mode was set again: a new run of ticks begins.
    void ModeSet();
    // A tick handed out `late` after its deadline, `sinceModeSet` after the mode began.
    void Tick(std::uint8_t mode, Duration late, Duration sinceModeSet);
    void Presented(std::uint8_t mode, Duration took);
    void NotShown(std::uint8_t mode);

    // One line a mode that had ticks, in order of mode number.
    std::string Report() const;

  private:
    struct ModeFigures {
        std::int64_t ticks = 0;
        std::int64_t lateTicks = 0; // by more than 2 ms
        std::int64_t notShown = 0;
        Duration span{}; // mode set to last tick, summed over the runs before
        Duration lastSinceModeSet{};
        std::vector<float> presentMs;
    };
    std::map<std::uint8_t, ModeFigures> modes_;
};

} // namespace morva
