#pragma once
// The real display's own frames as a host reports them (the browser's animation
// frames, the vertical blanks a window waited for): their rate, measured from their
// times, and whether it lies near enough to a mode's retrace rate for the program's
// retraces to be taken from them, one a display frame, so that each display frame
// shows exactly one new picture.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

namespace morva {

class DisplayBeat {
  public:
    using Clock = std::chrono::steady_clock;

    // How far the display's rate may lie from the mode's, as a share of the mode's:
    // 60 Hz against 59.94 Hz is 0.1 %, 60 Hz against 70 Hz far more.
    static constexpr double kTolerance = 0.005;
    // Frame times kept for measuring; the rate is known once they are all in.
    static constexpr int kMeasured = 32;
    // A frame this long after the one before starts a new run of frames to measure
    // (the page was hidden, the program waited for a key).
    static constexpr auto kBreak = std::chrono::milliseconds(250);

    // A display frame began at `at` (times rise from one to the next).
    void Frame(Clock::time_point at);
    // Display frames reported so far.
    std::uint64_t Frames() const { return frames_; }
    // When frame n (1 .. Frames()) began, while it is among the last kMeasured.
    std::optional<Clock::time_point> FrameAt(std::uint64_t n) const;
    // The display's frames a second, once kMeasured frames in a row have come at
    // one steady rate (a frame the display dropped now and then does not count);
    // the last run's measure until the next run has been measured.
    std::optional<double> Rate() const { return rate_; }
    // Whether retraces at modeRate are to be the display's frames at `now`: the
    // rate is known and within kTolerance of modeRate, and frames still come (the
    // last one less than three of its periods ago).
    bool Follows(double modeRate, Clock::time_point now) const;
    // Whether the rate is known and within kTolerance of modeRate, the frames
    // coming or not.
    bool Near(double modeRate) const;

  private:
    void Measure();

    std::array<Clock::time_point, kMeasured> times_{}; // frame n at times_[n % kMeasured]
    std::uint64_t frames_ = 0;
    std::uint64_t measuredFrom_ = 1; // the first frame of the current run
    std::optional<double> rate_;
};

} // namespace morva
