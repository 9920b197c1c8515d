#pragma once
// The real host: the DOS console is the terminal the program was started from, the
// graphics modes are shown in one window that opens with the first of them and
// closes with the text mode, retraces come at the mode's refresh rate and keys come
// from the window with the program's own key repeat.
#include <deque>
#include <filesystem>
#include <optional>

#include "platform/frame_clock.h"
#include "platform/host.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/terminal.h"
#include "platform/typematic.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace morva {

class SdlHost final : public Host {
  public:
    // shotFolder: where Ctrl+F5 saves screenshots; window: how the window opens.
    // Frame statistics are kept when the environment asks (MORVA_STATS=1).
    SdlHost(KeyboardBuffer& keys, const VgaAdapter& adapter, std::filesystem::path shotFolder,
            WindowOptions window = {});
    // Writes the frame statistics, if asked for, to standard error.
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Keeps frame statistics for a report at the end.
    void EnableFrameStats() { stats_.emplace(); }

    void ModeChanged() override;
    void FrameTick() override;
    void PollInput() override;
    void WaitForInput() override;
    void SetTypematic(std::uint8_t delayCode, std::uint8_t rateCode) override;

  private:
    using Clock = FrameClock::Clock;

    void WaitForTerminalKey();
    // Shows the frame of a tick handed out `late`, or leaves it to the next tick
    // when presenting has fallen behind.
    void PresentTick(Clock::duration late);
    // Handles what has arrived, delivers due repeats, repaints if asked; throws
    // HostQuit once the window has been closed.
    void ServiceEvents();
    // Sleeps in the event wait until the time (or forever), handling one event.
    void WaitForEventUntil(std::optional<Clock::time_point> until);
    void Handle(const SDL_Event& event);
    void HandleKeyDown(const SDL_KeyboardEvent& key);
    bool HandleHostKey(const SDL_KeyboardEvent& key);

    std::filesystem::path shotFolder_;
    Terminal terminal_;
    std::deque<Keystroke> typedAhead_; // decoded from the terminal, not yet read
    SdlDisplay display_;
    FrameClock clock_;
    bool idleSinceTick_ = true; // waited for a key (or set a mode) since the last tick
    std::optional<FrameStats> stats_;
    Typematic typematic_;
    bool quitRequested_ = false;
    bool quitThrown_ = false;
    bool repaint_ = false;
};

} // namespace morva
