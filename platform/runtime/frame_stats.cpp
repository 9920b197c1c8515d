#include "platform/runtime/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace morva {

namespace {

constexpr auto kLateTick = std::chrono::milliseconds(2);

double Milliseconds(FrameStats::Duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The value below which the given share of the sorted values lies (nearest rank).
float Percentile(const std::vector<float>& sorted, double share) {
    if (sorted.empty()) return 0.0F;
    const auto rank =
        static_cast<std::size_t>(std::lround(share * static_cast<double>(sorted.size() - 1)));
    return sorted[std::min(rank, sorted.size() - 1)];
}

} // namespace

void FrameStats::Tick(std::uint8_t mode, Clock::time_point at, Duration late, std::int64_t lost) {
    ModeFigures& m = modes_[mode];
    ++m.ticks;
    if (late > kLateTick) ++m.lateTicks;
    m.lostTicks += lost;
    if (previous_ && previous_->mode == mode) {
        ++m.animatedIntervals;
        m.animatedTime += at - previous_->at;
    }
    previous_ = LastTick{mode, at};
}

void FrameStats::Presented(std::uint8_t mode, Duration took) {
    modes_[mode].presentMs.push_back(static_cast<float>(Milliseconds(took)));
}

void FrameStats::NotShown(std::uint8_t mode) {
    ++modes_[mode].notShown;
}

void FrameStats::OnDisplayBeat(std::uint8_t mode, double rate) {
    ModeFigures& m = modes_[mode];
    ++m.beatTicks;
    m.beatRate = rate;
}

std::string FrameStats::Report() const {
    std::string report;
    for (const auto& [mode, m] : modes_) {
        if (m.ticks == 0) continue;
        std::vector<float> sorted = m.presentMs;
        std::sort(sorted.begin(), sorted.end());
        const double seconds = Milliseconds(m.animatedTime) / 1000.0;
        const double rate = seconds > 0 ? static_cast<double>(m.animatedIntervals) / seconds : 0.0;
        char line[400];
        std::snprintf(line, sizeof line,
                      "morva2: mode %02Xh: %lld ticks (%.2f a second while animating), %lld lost, "
                      "%lld late by more than 2 ms; %zu frames presented, %lld not shown "
                      "(presenting late); present median %.2f ms / p99 %.2f ms / max %.2f ms\n",
                      mode, static_cast<long long>(m.ticks), rate,
                      static_cast<long long>(m.lostTicks), static_cast<long long>(m.lateTicks),
                      sorted.size(), static_cast<long long>(m.notShown), Percentile(sorted, 0.5),
                      Percentile(sorted, 0.99), sorted.empty() ? 0.0F : sorted.back());
        report += line;
        if (m.beatTicks > 0) {
            // The line goes on: the clock ran at the display's rate for these ticks.
            report.pop_back();
            std::snprintf(line, sizeof line, "; %lld ticks on the display's frames at %.3f Hz\n",
                          static_cast<long long>(m.beatTicks), m.beatRate);
            report += line;
        }
    }
    return report;
}

} // namespace morva
