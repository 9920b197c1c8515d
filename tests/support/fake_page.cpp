#include "tests/support/fake_page.h"

#include <algorithm>
#include <iterator>

namespace morva::testing {

void FakePage::Present(std::span<const std::uint8_t> rgba, int width, int height, int firstRow,
                       int rowCount, const std::uint8_t (&border)[3]) {
    ++presents;
    lastFrame.assign(rgba.begin(), rgba.end());
    lastWidth = width;
    lastHeight = height;
    lastFirstRow = firstRow;
    lastRowCount = rowCount;
    std::copy(std::begin(border), std::end(border), lastBorder);
}

void FakePage::Wait(std::optional<double> milliseconds) {
    waits.push_back(milliseconds);
    if (!events.empty()) return;
    if (milliseconds) {
        const auto until = now + std::chrono::ceil<FrameClock::Clock::duration>(
                                     std::chrono::duration<double, std::milli>(*milliseconds));
        if (displayPeriod > FrameClock::Clock::duration::zero()) {
            if (nextDisplayFrame <= now) nextDisplayFrame = now + displayPeriod;
            if (nextDisplayFrame <= until) {
                now = nextDisplayFrame;
                nextDisplayFrame += displayPeriod;
                PageEvent frame;
                frame.kind = PageEventKind::DisplayFrame;
                events.push_back(frame);
                return;
            }
        }
        now = until;
        return;
    }
    if (events.empty() && onIdle) onIdle();
    if (events.empty()) throw IdleForEver{};
}

std::optional<PageEvent> FakePage::NextEvent() {
    if (events.empty()) return std::nullopt;
    const PageEvent event = events.front();
    events.pop_front();
    return event;
}

bool FakePage::OpenAudio(int rate, int channels, int levels, std::string& error) {
    audioRate = rate;
    audioChannels = channels;
    audioLevels = levels;
    error = audioError;
    return audioError.empty();
}

std::string FakePage::LoadMusic(std::span<const std::uint8_t> module) {
    music.assign(module.begin(), module.end());
    calls.push_back("load");
    return musicProblem;
}

std::string FakePage::TextRow(int row) const {
    std::string line(text.begin() + row * 80, text.begin() + row * 80 + 80);
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

PageEvent Key(PageEventKind kind, int usage, bool shift) {
    PageEvent event;
    event.kind = kind;
    event.usage = usage;
    event.modifiers.shift = shift;
    return event;
}

} // namespace morva::testing
