#pragma once
// What every host that shows the program in real time needs, once: the frame clock
// with its pause rule, the program's own key repeat, keys looked up by their USB
// usage, the picture shown when it changed, frames left unshown when presenting
// fell behind, and the frame statistics. A host supplies its primitives (a wait
// until a time or an event, the next event, a way to show the changed rows) and
// keeps to itself only what it alone has. Where the host reports the real display's
// frames and their rate lies near the mode's retrace rate, the retraces are those
// frames (display_beat.h); elsewhere they keep the mode's own rate. What a key means
// is decided here for every host: the system's own repeats are dropped, any key
// going down (a modifier too) ends the held key's repeat, and the host's own keys go
// to the host.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/pc/key_codes.h"
#include "platform/pc/keyboard_buffer.h"
#include "platform/pc/vga_adapter.h"
#include "platform/runtime/display_beat.h"
#include "platform/runtime/frame_clock.h"
#include "platform/runtime/frame_stats.h"
#include "platform/runtime/host_keys.h"
#include "platform/runtime/typematic.h"

namespace morva {

// Something that happened on the host's side since the core last looked.
struct HostEvent {
    // DisplayFrame: a frame of the real display began at `at` (the browser's
    // animation frame, a vertical blank the window waited for).
    enum class Kind { KeyDown, KeyUp, FocusLost, Repaint, Quit, DisplayFrame };
    Kind kind = Kind::KeyDown;
    int usage = 0; // the key's USB HID usage (keyboard page); 0 for a key without one
    KeyModifiers modifiers;
    bool repeat = false; // a key down that is the system's own repeat of a held key
    std::chrono::steady_clock::time_point at{}; // DisplayFrame's time
};

class HostPrimitives {
  public:
    using Clock = FrameClock::Clock;

    virtual ~HostPrimitives() = default;

    virtual Clock::time_point Now() const { return Clock::now(); }
    // Returns once the time (nothing: for ever) has come or an event is waiting.
    virtual void WaitUntil(std::optional<Clock::time_point> until) = 0;
    virtual std::optional<HostEvent> NextEvent() = 0;
    // Whether a picture is on the screen at all (a window is open, a graphics mode).
    virtual bool Showing() const = 0;
    // Brings the screen up to the adapter's picture: the rows that changed since
    // the generation `shown`, every row with `everything`.
    virtual void ShowPicture(const VgaAdapter& adapter, std::uint64_t shown, bool everything) = 0;
    // One of the host's own keys went down (it never reaches the program).
    virtual void HostKeyPressed(HostKey /*key*/) {}
    // The program sits waiting for a key with an empty buffer (true), or goes on.
    virtual void WaitingForKey(bool /*waiting*/) {}
    // Whether the host sees the display's frames only when it shows one (a window
    // that waits for the vertical blank as it presents): then every tick is shown,
    // changed or not, so that the frames keep coming.
    virtual bool ShowsEveryTick() const { return false; }
};

class RealTimeCore {
  public:
    using Clock = FrameClock::Clock;

    RealTimeCore(HostPrimitives& host, KeyboardBuffer& keys, const VgaAdapter& adapter);

    // Keeps frame statistics for a report at the end.
    void EnableFrameStats() { stats_.emplace(); }
    // One line a mode, or empty when no statistics were kept.
    std::string FrameStatsReport() const { return stats_ ? stats_->Report() : std::string(); }

    // The adapter has changed mode: a new run of ticks, and the whole picture shown.
    void ModeChanged();
    // One vertical retrace: waits for the next tick (handling events meanwhile) and
    // shows the frame if it changed and the tick is not late. May throw HostQuit.
    void FrameTick();
    // Handles what has arrived, without waiting. May throw HostQuit.
    void PollInput();
    // Shows what was drawn, then waits until the buffer holds a key. May throw HostQuit.
    void WaitForInput();
    void SetTypematic(std::uint8_t delayCode, std::uint8_t rateCode);

    // The program stopped asking for ticks: the next one is the first after that
    // moment, with nothing to make up.
    void Pause();
    // The host's picture is gone: the next look at events draws it all again.
    void Repaint() { repaint_ = true; }
    // Shows the adapter's picture if it changed since it was shown last (or at all,
    // with repaint). True when it showed something.
    bool Present(bool repaint);
    // Shows the adapter's picture, the rows changed since it was shown last (none
    // when nothing changed). True when something had changed.
    bool PresentAlways();
    bool HasNewPicture() const { return !shownOnce_ || adapter_.Generation() != shownGeneration_; }
    // Ticks handed to the program so far.
    std::uint64_t Ticks() const { return ticks_; }
    // Whether the last tick was a frame of the display rather than of the own clock.
    bool OnDisplayBeat() const { return onBeat_; }

  private:
    // Handles what has arrived, delivers due repeats, repaints if asked; throws
    // HostQuit once the host has been told to quit.
    void ServiceEvents();
    void Handle(const HostEvent& event);
    void HandleKeyDown(const HostEvent& key);
    // Shows the frame of a tick handed out `late`, or leaves it to the next tick
    // when presenting has fallen behind.
    void PresentTick(Clock::duration late);
    // Waits for the tick that the own clock hands out; its deadline.
    Clock::time_point WaitForClockTick(std::int64_t& lost);
    // Waits for the next display frame to be the tick; its time (when the frames
    // stopped coming: the moment it was given up on).
    Clock::time_point WaitForDisplayFrame(std::int64_t& lost);
    // Waits until `arrived` holds or the time `until` has come, handling events and
    // delivering key repeats meanwhile.
    template <typename Arrived> void WaitFor(Clock::time_point until, Arrived arrived);

    HostPrimitives& host_;
    KeyboardBuffer& keys_;
    const VgaAdapter& adapter_;
    FrameClock clock_;
    DisplayBeat beat_;
    bool onBeat_ = false;
    std::uint64_t beatTaken_ = 0;              // the display frame of the last tick on the beat
    std::optional<std::uint64_t> beatGivenUp_; // the frames counted when they stopped
    Typematic typematic_;
    std::optional<FrameStats> stats_;
    bool paused_ = true; // waited for a key (or set a mode) since the last tick
    bool shownOnce_ = false;
    std::uint64_t shownGeneration_ = 0;
    std::uint64_t ticks_ = 0;
    Clock::time_point lastTickAt_{}; // when the last tick was handed out
    bool repaint_ = false;
    bool quitRequested_ = false;
    bool quitThrown_ = false;
};

} // namespace morva
