#pragma once
// The window host: the DOS console is the terminal the program was started from, the
// graphics modes are shown in one window that opens with the first of them and
// closes with the text mode, and the window's keys and retraces go through the
// real-time core. Alt+Enter and Ctrl+F5 belong to the window.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>

#include "platform/pc/host.h"
#include "platform/runtime/real_time_core.h"
#include "platform/sdl/ending_signals.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_waits.h"
#include "platform/sdl/terminal.h"
#include "platform/sdl/title_note.h"

union SDL_Event;

namespace morva {

class SdlHost final : public Host, private HostPrimitives {
  public:
    // shotFolder: where Ctrl+F5 saves screenshots; window: how the window opens.
    // Frame statistics are kept when the environment asks (MORVA_STATS=1).
    SdlHost(KeyboardBuffer& keys, const VgaAdapter& adapter, std::filesystem::path shotFolder,
            WindowOptions window = {});
    // The same on a clock and event wait of the caller's.
    SdlHost(KeyboardBuffer& keys, const VgaAdapter& adapter, std::filesystem::path shotFolder,
            WindowOptions window, SdlWaits& waits);
    // Writes the frame statistics, if asked for, to standard error.
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Keeps frame statistics for a report at the end.
    void EnableFrameStats() { core_.EnableFrameStats(); }
    // SIGTERM and SIGHUP while the window is open end the run as closing it does.
    void TakeEndingSignals(EndingSignals& signals) { signals_ = &signals; }
    // The code the run ends with when the window ended it otherwise than by its
    // close or X: another program destroyed it, or a signal came.
    std::optional<int> EndCode() const { return endCode_; }

    void ModeChanged() override;
    void FrameTick() override { core_.FrameTick(); }
    void PollInput() override { core_.PollInput(); }
    void WaitForInput() override;
    void SetTypematic(std::uint8_t delayCode, std::uint8_t rateCode) override {
        core_.SetTypematic(delayCode, rateCode);
    }

  private:
    SdlHost(KeyboardBuffer& keys, const VgaAdapter& adapter, std::filesystem::path shotFolder,
            WindowOptions window, SdlWaits* waits);

    // The core's primitives: the clock, SDL's event queue and the window.
    Clock::time_point Now() const override { return waits_.Now(); }
    // Wakes also when a note in the title is due to go, and takes it away then.
    void WaitUntil(std::optional<Clock::time_point> until) override;
    std::optional<HostEvent> NextEvent() override;
    bool Showing() const override { return display_.IsOpen(); }
    void ShowPicture(const VgaAdapter& adapter, std::uint64_t shown, bool everything) override;
    void HostKeyPressed(HostKey key) override;
    bool ShowsEveryTick() const override { return display_.WaitsForVerticalBlank(); }

    // The event as the core knows it, or nothing for events only the window minds.
    std::optional<HostEvent> Translate(const SDL_Event& event);
    std::optional<HostEvent> TranslateWindowEvent(const SDL_Event& event);
    // Whether the event says that the X server destroyed the window.
    bool WindowDestroyed(const SDL_Event& event) const;
    void NoteXKey(const SDL_Event& event);
    // SDL's event filter: lets through of the X server's own events only those the
    // host reads.
    static int KeepEvent(void* host, SDL_Event* event);
    void OpenWindow();
    void SaveShot();
    // Gives the window its plain title back once the note's few seconds are over.
    void ExpireTitleNote();
    void WaitForTerminalKey();

    SystemSdlWaits systemWaits_;
    SdlWaits& waits_;
    std::filesystem::path shotFolder_;
    Terminal terminal_;
    std::deque<Keystroke> typedAhead_;    // decoded from the terminal, not yet read
    std::deque<HostEvent> displayFrames_; // vertical blanks waited for, not yet taken
    SdlDisplay display_;
    TitleNote titleNote_{kWindowTitle}; // where the last screenshot went, for a while
    RealTimeCore core_;
    EndingSignals* signals_ = nullptr;
    std::uint32_t signalEvent_ = 0; // the SDL event a signal comes as, once registered
    unsigned long xWindow_ = 0;     // the window on the X server, while open
    std::optional<int> endCode_;
    std::optional<unsigned> xKeyState_; // the modifiers of the X key press just before
};

} // namespace morva
