#include "platform/runtime/real_time_core.h"

#include "platform/pc/pc.h"

namespace morva {

namespace {
// A tick handed out later than this share of a period after its deadline is not
// shown: presenting it would make the next tick late as well.
constexpr double kLateShareOfPeriod = 0.5;
} // namespace

RealTimeCore::RealTimeCore(HostPrimitives& host, KeyboardBuffer& keys, const VgaAdapter& adapter)
    : host_(host), keys_(keys), adapter_(adapter) {
    clock_.Restart(host_.Now(), adapter_.RefreshRate());
}

void RealTimeCore::ModeChanged() {
    clock_.Restart(host_.Now(), adapter_.RefreshRate());
    Pause();
    if (adapter_.Mode() == kModeText) typematic_.ReleaseAll();
    Present(true);
}

void RealTimeCore::Pause() {
    paused_ = true;
    if (stats_) stats_->Pause();
}

void RealTimeCore::FrameTick() {
    if (quitThrown_) return; // shutting down: retraces pass at once
    ServiceEvents();         // the display's frames so far are counted first
    std::int64_t lost = 0;
    std::optional<Clock::time_point> tick;
    // Frames that stopped once are followed again when the next one comes. After a
    // key wait, while which a page asks for no frames, the next frame is awaited
    // where the display is near the mode's rate (but a window that sees frames
    // only by presenting has none to wait for).
    const double rate = adapter_.RefreshRate();
    const bool resuming = paused_ && !host_.ShowsEveryTick() && beat_.Near(rate);
    if ((beat_.Follows(rate, host_.Now()) || resuming) && beatGivenUp_ != beat_.Frames())
        tick = WaitForDisplayFrame(lost);
    if (!tick) tick = WaitForClockTick(lost);
    paused_ = false;
    const Clock::time_point at = host_.Now();
    lastTickAt_ = at;
    ++ticks_;
    if (stats_) {
        stats_->Tick(adapter_.Mode(), at, at - *tick, lost);
        if (onBeat_) stats_->OnDisplayBeat(adapter_.Mode(), *beat_.Rate());
    }
    PresentTick(at - *tick);
    host_.WaitingForKey(false);
}

template <typename Arrived> void RealTimeCore::WaitFor(Clock::time_point until, Arrived arrived) {
    for (;;) {
        ServiceEvents();
        if (arrived() || host_.Now() >= until) return;
        std::optional<Clock::time_point> wake = until;
        if (const auto due = typematic_.NextDue(); due && *due < until) wake = *due;
        host_.WaitUntil(wake);
    }
}

RealTimeCore::Clock::time_point RealTimeCore::WaitForClockTick(std::int64_t& lost) {
    if (onBeat_) {
        // Off the display's frames (they stopped, or the mode's rate is another):
        // the own clock's ticks from this moment on.
        onBeat_ = false;
        clock_.Restart(host_.Now(), adapter_.RefreshRate());
    }
    const std::int64_t before = clock_.LastTick();
    // Ticks that passed while the program waited for a key were not its to have;
    // other missed ones are made up (a few of them), or lost.
    const Clock::time_point now = host_.Now();
    const Clock::time_point tick = paused_ ? clock_.NextTickAfterPause(now) : clock_.NextTick(now);
    lost = paused_ ? 0 : clock_.LastTick() - before - 1;
    WaitFor(tick, [&] { return host_.Now() >= tick; });
    return tick;
}

RealTimeCore::Clock::time_point RealTimeCore::WaitForDisplayFrame(std::int64_t& lost) {
    const std::uint64_t frames = beat_.Frames();
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / *beat_.Rate()));
    const Clock::time_point last = beat_.FrameAt(frames).value_or(host_.Now());
    if (paused_) {
        // Frames that came while the program waited for a key were not its to
        // have: its tick is the next one.
        beatTaken_ = frames;
    } else if (!onBeat_) {
        // From the own clock: the first frame that begins three quarters of a period
        // or more after its last tick is this tick, at once if it has begun already;
        // one sooner is left out, so that no two ticks come at once.
        const Clock::time_point soonest = lastTickAt_ + period * 3 / 4;
        const auto newest = beat_.FrameAt(frames);
        if (newest && *newest >= soonest) {
            beatTaken_ = frames - 1;
        } else {
            beatTaken_ = newest && *newest + period < soonest ? frames + 1 : frames;
        }
    } else if (frames - beatTaken_ > static_cast<std::uint64_t>(FrameClock::kCatchUpTicks)) {
        lost = static_cast<std::int64_t>(frames - beatTaken_) - FrameClock::kCatchUpTicks;
        beatTaken_ = frames - FrameClock::kCatchUpTicks;
    }
    onBeat_ = true;
    const std::uint64_t target = beatTaken_ + 1;
    // The frame is given up on half a period after it was due (a period from now
    // when the frames before were long ago).
    Clock::time_point due = last + period * static_cast<std::int64_t>(target - frames);
    if (due <= host_.Now()) due = host_.Now() + period;
    const Clock::time_point giveUp = due + period / 2;
    WaitFor(giveUp, [&] { return beat_.Frames() >= target; });
    if (beat_.Frames() < target) {
        // The frames stopped: this tick falls now, and the own clock's follow on.
        beatGivenUp_ = beat_.Frames();
        onBeat_ = false;
        clock_.Restart(host_.Now(), adapter_.RefreshRate());
        return host_.Now();
    }
    beatGivenUp_.reset();
    beatTaken_ = target;
    return beat_.FrameAt(target).value_or(host_.Now());
}

void RealTimeCore::PresentTick(Clock::duration late) {
    if (!host_.Showing()) return;
    const auto limit = std::chrono::duration<double>(clock_.PeriodSeconds() * kLateShareOfPeriod);
    if (late > limit) {
        // The program's time goes on; the newest picture is shown at the next tick.
        if (stats_ && HasNewPicture()) stats_->NotShown(adapter_.Mode());
        return;
    }
    const Clock::time_point start = host_.Now();
    const bool presented = host_.ShowsEveryTick() ? PresentAlways() : Present(false);
    if (presented && stats_) stats_->Presented(adapter_.Mode(), host_.Now() - start);
}

void RealTimeCore::PollInput() {
    if (quitThrown_) return;
    ServiceEvents();
}

void RealTimeCore::WaitForInput() {
    Pause();
    if (quitThrown_) throw HostQuit{}; // no key will come any more
    // What was drawn is on the screen at once, as on the real adapter.
    Present(false);
    for (;;) {
        ServiceEvents();
        if (!keys_.Empty()) break;
        host_.WaitingForKey(true);
        host_.WaitUntil(typematic_.NextDue());
    }
    host_.WaitingForKey(false);
}

void RealTimeCore::SetTypematic(std::uint8_t delayCode, std::uint8_t rateCode) {
    typematic_.SetCodes(delayCode, rateCode);
}

bool RealTimeCore::Present(bool repaint) {
    if (!host_.Showing()) return false;
    if (!HasNewPicture() && !repaint) return false;
    host_.ShowPicture(adapter_, shownGeneration_, !shownOnce_ || repaint);
    shownGeneration_ = adapter_.Generation();
    shownOnce_ = true;
    return true;
}

bool RealTimeCore::PresentAlways() {
    if (!host_.Showing()) return false;
    const bool changed = HasNewPicture();
    host_.ShowPicture(adapter_, shownGeneration_, !shownOnce_);
    shownGeneration_ = adapter_.Generation();
    shownOnce_ = true;
    return changed;
}

void RealTimeCore::ServiceEvents() {
    while (const auto event = host_.NextEvent())
        Handle(*event);
    while (const auto repeat = typematic_.TakeDue(host_.Now()))
        keys_.Push(*repeat);
    if (quitRequested_) {
        quitThrown_ = true;
        typematic_.ReleaseAll();
        throw HostQuit{};
    }
    if (repaint_) {
        repaint_ = false;
        Present(true);
    }
}

void RealTimeCore::Handle(const HostEvent& event) {
    switch (event.kind) {
    case HostEvent::Kind::KeyDown:
        // The program makes its own repeat; the system's would come at its own rate.
        if (!event.repeat) HandleKeyDown(event);
        break;
    case HostEvent::Kind::KeyUp: typematic_.Release(event.usage); break;
    case HostEvent::Kind::FocusLost: typematic_.ReleaseAll(); break;
    case HostEvent::Kind::Repaint: repaint_ = true; break;
    case HostEvent::Kind::Quit: quitRequested_ = true; break;
    case HostEvent::Kind::DisplayFrame: beat_.Frame(event.at); break;
    }
}

void RealTimeCore::HandleKeyDown(const HostEvent& key) {
    // A key going down ends the repeat of the one before, as on a PC keyboard: Shift,
    // Ctrl and Alt too, and keys the program has no use for.
    typematic_.ReleaseAll();
    if (const auto hostKey = HostKeyFor(key.usage, key.modifiers)) {
        host_.HostKeyPressed(*hostKey);
        return;
    }
    const auto stroke = KeystrokeForUsbKey(key.usage, key.modifiers);
    if (!stroke) return;
    keys_.Push(*stroke); // dropped when the buffer is full
    typematic_.Press(*stroke, key.usage, host_.Now());
}

} // namespace morva
