#include "platform/runtime/display_beat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace morva {

namespace {

double Seconds(DisplayBeat::Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

} // namespace

void DisplayBeat::Frame(Clock::time_point at) {
    // After a break the rate measured before stands (the display is the same)
    // until a new run of frames has been measured.
    if (frames_ > 0 && at - times_[frames_ % kMeasured] > kBreak) measuredFrom_ = frames_ + 1;
    ++frames_;
    times_[frames_ % kMeasured] = at;
    Measure();
}

std::optional<DisplayBeat::Clock::time_point> DisplayBeat::FrameAt(std::uint64_t n) const {
    if (n == 0 || n > frames_ || frames_ - n >= kMeasured) return std::nullopt;
    return times_[n % kMeasured];
}

// The median interval is near the display's period whatever the jitter; each
// interval is then a whole number of periods (a frame the display dropped makes
// two), and the straight line through the frames' times against their numbers so
// counted gives the period to a fraction of the jitter.
void DisplayBeat::Measure() {
    if (frames_ + 1 - measuredFrom_ < kMeasured) return;
    auto timeOf = [&](std::uint64_t n) { return times_[n % kMeasured]; };
    const std::uint64_t first = frames_ - kMeasured + 1;
    std::vector<double> intervals;
    intervals.reserve(kMeasured - 1);
    for (std::uint64_t n = first + 1; n <= frames_; ++n)
        intervals.push_back(Seconds(timeOf(n) - timeOf(n - 1)));
    std::vector<double> sorted = intervals;
    std::nth_element(sorted.begin(), sorted.begin() + kMeasured / 2, sorted.end());
    const double median = sorted[kMeasured / 2];
    if (median <= 0) return;
    // Most intervals must be one period: frames that come at no steady rate (shown
    // only when something changed, say) are no beat.
    const auto steady = std::count_if(intervals.begin(), intervals.end(), [&](double interval) {
        return std::abs(interval - median) <= 0.25 * median;
    });
    if (steady < kMeasured * 3 / 4) {
        rate_.reset();
        return;
    }
    // Least squares over (periods since the first frame, seconds since it).
    double x = 0, sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (int i = 0; i < kMeasured; ++i) {
        if (i > 0)
            x += std::max(1.0, std::round(intervals[static_cast<std::size_t>(i - 1)] / median));
        const double y = Seconds(timeOf(first + static_cast<std::uint64_t>(i)) - timeOf(first));
        sumX += x;
        sumY += y;
        sumXX += x * x;
        sumXY += x * y;
    }
    const double n = kMeasured;
    const double period = (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
    if (period > 0) rate_ = 1.0 / period;
}

bool DisplayBeat::Near(double modeRate) const {
    return rate_ && frames_ > 0 && std::abs(*rate_ - modeRate) <= kTolerance * modeRate;
}

bool DisplayBeat::Follows(double modeRate, Clock::time_point now) const {
    if (!Near(modeRate)) return false;
    return Seconds(now - times_[frames_ % kMeasured]) < 3.0 / *rate_;
}

} // namespace morva
