#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/sdl/host_exit_codes.h"
#include "platform/sdl/sdl_key_table.h"
#include "platform/sdl/terminal_keys.h"

namespace morva {

namespace {

// A tick handed out later than this after its deadline is not shown: presenting it
// would make the next tick late as well.
constexpr double kLateShareOfPeriod = 0.5;

bool FrameStatsAsked() {
    const char* value = std::getenv("MORVA_STATS");
    return value && std::string_view(value) == "1";
}

} // namespace

SdlHost::SdlHost(KeyboardBuffer& keys, const VgaAdapter& adapter, std::filesystem::path shotFolder,
                 WindowOptions window)
    : Host(keys, adapter), shotFolder_(std::move(shotFolder)), display_(window) {
    clock_.Restart(Clock::now(), adapter.RefreshRate());
    if (FrameStatsAsked()) EnableFrameStats();
}

SdlHost::~SdlHost() {
    if (stats_) std::fputs(stats_->Report().c_str(), stderr);
}

void SdlHost::ModeChanged() {
    clock_.Restart(Clock::now(), adapter_.RefreshRate());
    idleSinceTick_ = true;
    if (stats_) stats_->Pause();
    if (adapter_.Mode() == kModeText) {
        typematic_.ReleaseAll();
        display_.Close(); // the terminal keeps its text
        return;
    }
    if (!display_.IsOpen()) {
        // From here on keys come from the window; the terminal gets its mode back.
        terminal_.LeaveKeyMode();
        typedAhead_.clear();
        std::string error;
        if (!display_.Open(error)) {
            std::fprintf(stderr, "morva2: cannot open the window: %s\n", error.c_str());
            throw ProgramExit{kExitNoDisplay};
        }
    }
    display_.Present(adapter_, true);
}

void SdlHost::FrameTick() {
    if (quitThrown_) return; // shutting down: retraces pass at once
    const std::int64_t before = clock_.LastTick();
    // Ticks that passed while the program waited for a key were not its to have;
    // other missed ones are made up (a few of them), or lost.
    const Clock::time_point tick =
        idleSinceTick_ ? clock_.NextTickAfterPause(Clock::now()) : clock_.NextTick(Clock::now());
    const std::int64_t lost = idleSinceTick_ ? 0 : clock_.LastTick() - before - 1;
    idleSinceTick_ = false;
    for (;;) {
        if (display_.IsOpen()) ServiceEvents();
        if (Clock::now() >= tick) break;
        std::optional<Clock::time_point> wake = tick;
        if (const auto due = typematic_.NextDue(); due && *due < tick) wake = *due;
        WaitForEventUntil(wake);
    }
    const Clock::time_point now = Clock::now();
    if (stats_) stats_->Tick(adapter_.Mode(), now, now - tick, lost);
    PresentTick(now - tick);
}

void SdlHost::PresentTick(Clock::duration late) {
    if (!display_.IsOpen()) return;
    const auto limit = std::chrono::duration<double>(clock_.PeriodSeconds() * kLateShareOfPeriod);
    if (late > limit) {
        // The program's time goes on; the newest picture is shown at the next tick.
        if (stats_ && display_.HasNewPicture(adapter_)) stats_->NotShown(adapter_.Mode());
        return;
    }
    const Clock::time_point start = Clock::now();
    if (display_.Present(adapter_, false) && stats_) {
        stats_->Presented(adapter_.Mode(), Clock::now() - start);
    }
}

void SdlHost::PollInput() {
    if (!display_.IsOpen() || quitThrown_) return;
    ServiceEvents();
}

void SdlHost::WaitForInput() {
    idleSinceTick_ = true;
    if (stats_) stats_->Pause();
    if (!display_.IsOpen()) {
        WaitForTerminalKey();
        return;
    }
    if (quitThrown_) throw HostQuit{}; // no key will come any more
    // What was drawn is on the screen at once, as on the real adapter.
    display_.Present(adapter_, false);
    for (;;) {
        ServiceEvents();
        if (!keys_.Empty()) return;
        WaitForEventUntil(typematic_.NextDue());
    }
}

void SdlHost::SetTypematic(std::uint8_t delayCode, std::uint8_t rateCode) {
    typematic_.SetCodes(delayCode, rateCode);
}

void SdlHost::WaitForTerminalKey() {
    terminal_.EnterKeyMode();
    while (typedAhead_.empty()) {
        const std::string bytes = terminal_.ReadBytes();
        if (bytes.empty()) {
            terminal_.LeaveKeyMode();
            std::fprintf(stderr, "\nmorva2: standard input ended before an answer\n");
            throw ProgramExit{kExitInputEnded};
        }
        for (const Keystroke& key : DecodeTerminalBytes(bytes))
            typedAhead_.push_back(key);
    }
    // One at a time, so that type-ahead longer than the BIOS buffer is not lost.
    keys_.Push(typedAhead_.front());
    typedAhead_.pop_front();
}

void SdlHost::ServiceEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
    while (const auto repeat = typematic_.TakeDue(Clock::now()))
        keys_.Push(*repeat);
    if (quitRequested_) {
        quitThrown_ = true;
        typematic_.ReleaseAll();
        throw HostQuit{};
    }
    if (repaint_) {
        repaint_ = false;
        display_.Present(adapter_, true);
    }
}

void SdlHost::WaitForEventUntil(std::optional<Clock::time_point> until) {
    int timeoutMs = -1; // forever
    if (until) {
        const auto left = *until - Clock::now();
        if (left <= Clock::duration::zero()) return;
        const auto wholeMs = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        if (wholeMs == 0) {
            // Under a millisecond, below the event wait's resolution: sleep it out.
            std::this_thread::sleep_until(*until);
            return;
        }
        timeoutMs = wholeMs > INT_MAX ? INT_MAX : static_cast<int>(wholeMs);
    }
    SDL_Event event;
    if (!display_.IsOpen()) {
        if (until) std::this_thread::sleep_until(*until);
        return;
    }
    if (SDL_WaitEventTimeout(&event, timeoutMs)) Handle(event);
}

void SdlHost::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: quitRequested_ = true; break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quitRequested_ = true; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: repaint_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: typematic_.ReleaseAll(); break;
        default: break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET: repaint_ = true; break;
    case SDL_RENDER_DEVICE_RESET:
        display_.Reload();
        repaint_ = true;
        break;
    case SDL_KEYDOWN: HandleKeyDown(event.key); break;
    case SDL_KEYUP: typematic_.Release(event.key.keysym.scancode); break;
    default: break;
    }
}

void SdlHost::HandleKeyDown(const SDL_KeyboardEvent& key) {
    if (key.repeat) return; // the program makes its own repeat
    // A key going down ends the repeat of the one before, as on a PC keyboard.
    typematic_.ReleaseAll();
    if (HandleHostKey(key)) return;
    const auto stroke = KeystrokeForSdlKey(key.keysym.scancode, key.keysym.mod);
    if (!stroke) return;
    keys_.Push(*stroke); // dropped when the buffer is full
    typematic_.Press(*stroke, key.keysym.scancode, Clock::now());
}

// Alt+Enter and Ctrl+F5 belong to the window and never reach the program.
bool SdlHost::HandleHostKey(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    if (alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER)) {
        display_.ToggleFullscreen();
        repaint_ = true;
        return true;
    }
    if (ctrl && code == SDL_SCANCODE_F5) {
        const std::string message = display_.SaveShot(adapter_, shotFolder_);
        std::fprintf(stderr, "%s\n", message.c_str());
        return true;
    }
    return false;
}

} // namespace morva
