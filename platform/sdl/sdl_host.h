#pragma once
// The window host: the DOS console is the terminal the program was started from, the
// graphics modes are shown in one window that opens with the first of them and
// closes with the text mode, and the window's keys and retraces go through the
// real-time core. Alt+Enter and Ctrl+F5 belong to the window.
#include <deque>
#include <filesystem>
#include <optional>

#include "platform/pc/host.h"
#include "platform/runtime/real_time_core.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/terminal.h"

union SDL_Event;

namespace morva {

class SdlHost final : public Host, private HostPrimitives {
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
    void EnableFrameStats() { core_.EnableFrameStats(); }

    void ModeChanged() override;
    void FrameTick() override { core_.FrameTick(); }
    void PollInput() override { core_.PollInput(); }
    void WaitForInput() override;
    void SetTypematic(std::uint8_t delayCode, std::uint8_t rateCode) override {
        core_.SetTypematic(delayCode, rateCode);
    }

  private:
    // The core's primitives: SDL's event queue and the window.
    void WaitUntil(std::optional<Clock::time_point> until) override;
    std::optional<HostEvent> NextEvent() override;
    bool Showing() const override { return display_.IsOpen(); }
    void ShowPicture(const VgaAdapter& adapter, std::uint64_t shown, bool everything) override {
        display_.Show(adapter, shown, everything);
    }
    bool TakeHostKey(const HostEvent& key) override;

    // The event as the core knows it, or nothing for events only the window minds.
    std::optional<HostEvent> Translate(const SDL_Event& event);
    void WaitForTerminalKey();

    std::filesystem::path shotFolder_;
    Terminal terminal_;
    std::deque<Keystroke> typedAhead_; // decoded from the terminal, not yet read
    SdlDisplay display_;
    RealTimeCore core_;
};

} // namespace morva
