#pragma once
// A page for the host's tests: it records what the host shows and how it waits, and
// hands out the events the test queued. Its clock moves only when the host waits: to
// the end of the wait, or at once to an event already queued. A wait for ever with
// nothing queued would never end: the page throws instead, so a test sees that the
// host went idle.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/page.h"

namespace morva::testing {

struct IdleForEver {};

class FakePage final : public Page {
  public:
    void ShowGraphics(bool graphics) override { showingGraphics = graphics; }
    void Present(std::span<const std::uint8_t> rgba, int width, int height, int firstRow,
                 int rowCount, const std::uint8_t (&border)[3]) override;
    void Warning(std::string_view line) override { warnings.emplace_back(line); }
    void ShowText(std::span<const std::uint8_t> cells, int, int) override {
        text.assign(cells.begin(), cells.end());
    }
    FrameClock::Clock::time_point Now() const override { return now; }
    void Wait(std::optional<double> milliseconds) override;
    std::optional<PageEvent> NextEvent() override;
    void PlacePicture(const DisplayLayout& layout) override { placed.push_back(layout); }
    void ToggleFullscreen() override { calls.push_back("fullscreen"); }
    void SaveShot() override { calls.push_back("shot"); }
    void Status(std::uint64_t frames, bool waitingForKey) override {
        lastFrames = frames;
        lastWaiting = waitingForKey;
    }
    void Ended(int) override {}
    void MusicWanted() override { musicWanted = true; }
    void AwaitFile(std::string_view name) override {
        awaited.emplace_back(name);
        if (onAwait) onAwait();
    }
    bool OpenAudio(int rate, int channels, int levels, std::string& error) override;
    std::string LoadMusic(std::span<const std::uint8_t> module) override;
    void StartMusic() override { calls.push_back("start"); }
    void StopMusic() override { calls.push_back("stop"); }
    void FreeMusic() override { calls.push_back("free"); }

    // The text screen's row as text, trailing blanks removed.
    std::string TextRow(int row) const;

    FrameClock::Clock::time_point now{std::chrono::seconds(1000)};
    std::deque<PageEvent> events;
    // A display whose frames begin this far apart (zero: none); a wait with a deadline
    // ends at the next frame, which is posted as the browser posts its animation
    // frames.
    FrameClock::Clock::duration displayPeriod{};
    FrameClock::Clock::time_point nextDisplayFrame{};
    std::vector<DisplayLayout> placed;
    // Called when the host waits for ever with no event queued; may queue one.
    std::function<void()> onIdle;
    bool showingGraphics = false;
    int presents = 0;
    std::vector<std::uint8_t> lastFrame;
    int lastWidth = 0, lastHeight = 0;
    int lastFirstRow = -1, lastRowCount = 0;
    std::uint8_t lastBorder[3] = {0, 0, 0};
    std::vector<std::string> warnings;
    std::vector<std::optional<double>> waits;
    std::vector<std::uint8_t> text;
    std::uint64_t lastFrames = 0;
    bool lastWaiting = false;

    bool musicWanted = false;
    std::vector<std::string> awaited; // the files the host waited for, in order
    std::function<void()> onAwait;    // called at each such wait; may put the file in place

    std::string audioError;   // OpenAudio fails with it when set
    std::string musicProblem; // LoadMusic answers it
    int audioRate = 0, audioChannels = 0, audioLevels = 0;
    std::vector<std::uint8_t> music;
    std::vector<std::string> calls;
};

// A key event for a USB usage, with Shift if asked.
PageEvent Key(PageEventKind kind, int usage, bool shift = false);

} // namespace morva::testing
