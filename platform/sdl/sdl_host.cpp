#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/files/file_access.h"
#include "platform/pc/exit_codes.h"
#include "platform/sdl/sdl_key_table.h"
#include "platform/sdl/terminal_keys.h"
#include "platform/sdl/x11_errors.h"

namespace morva {

namespace {

bool FrameStatsAsked() {
    const char* value = std::getenv("MORVA_STATS");
    return value && std::string_view(value) == "1";
}

// The X server's event inside an SDL window-system event, if it is one.
const XEvent* X11EventOf(const SDL_Event& event) {
    const SDL_SysWMmsg* message = event.syswm.msg;
    if (event.type != SDL_SYSWMEVENT || !message || message->subsystem != SDL_SYSWM_X11)
        return nullptr;
    return &message->msg.x11.event;
}

} // namespace

SdlHost::SdlHost(KeyboardBuffer& keys, const VgaAdapter& adapter, std::filesystem::path shotFolder,
                 WindowOptions window)
    : SdlHost(keys, adapter, std::move(shotFolder), window, nullptr) {}

SdlHost::SdlHost(KeyboardBuffer& keys, const VgaAdapter& adapter, std::filesystem::path shotFolder,
                 WindowOptions window, SdlWaits& waits)
    : SdlHost(keys, adapter, std::move(shotFolder), window, &waits) {}

SdlHost::SdlHost(KeyboardBuffer& keys, const VgaAdapter& adapter, std::filesystem::path shotFolder,
                 WindowOptions window, SdlWaits* waits)
    : Host(keys, adapter), waits_(waits ? *waits : systemWaits_),
      shotFolder_(std::move(shotFolder)), display_(window), core_(*this, keys, adapter) {
    if (FrameStatsAsked()) EnableFrameStats();
}

SdlHost::~SdlHost() {
    SDL_EventFilter filter = nullptr;
    void* owner = nullptr;
    if (SDL_GetEventFilter(&filter, &owner) && owner == this) SDL_SetEventFilter(nullptr, nullptr);
    std::fputs(core_.FrameStatsReport().c_str(), stderr);
}

void SdlHost::ModeChanged() {
    if (adapter_.Mode() == kModeText) {
        if (signals_) signals_->SendToWindow(0);
        display_.Close(); // the terminal keeps its text
        titleNote_.Drop();
        xWindow_ = 0;
    } else if (!display_.IsOpen()) {
        OpenWindow();
    }
    if (display_.IsOpen()) display_.FollowDisplay(adapter_.RefreshRate());
    displayFrames_.clear();
    core_.ModeChanged();
}

void SdlHost::OpenWindow() {
    // From here on keys come from the window; the terminal gets its mode back.
    terminal_.LeaveKeyMode();
    typedAhead_.clear();
    std::string error;
    if (!display_.Open(error)) {
        WarnLine("morva2: cannot open the window: " + error);
        throw ProgramExit{kExitNoDisplay};
    }
    // The X server's own events, for the one that says the window was destroyed and
    // the modifiers of a key press; the filter drops the rest before they are queued.
    SDL_SetEventFilter(&SdlHost::KeepEvent, this);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    xWindow_ = display_.XWindow();
    if (xWindow_ != 0) NoteOwnWindow(xWindow_);
    if (signals_) {
        if (signalEvent_ == 0) signalEvent_ = SDL_RegisterEvents(1);
        if (signalEvent_ != static_cast<std::uint32_t>(-1)) signals_->SendToWindow(signalEvent_);
    }
}

// A show that waited for the vertical blank ends at the display's frame: reported
// as one. One that came back at once did not wait (a display server with no real
// display, or a driver that lets presents run ahead) and tells nothing.
void SdlHost::ShowPicture(const VgaAdapter& adapter, std::uint64_t shown, bool everything) {
    const Clock::time_point start = Now();
    display_.Show(adapter, shown, everything);
    const int rate = display_.DisplayRate();
    if (!display_.WaitsForVerticalBlank() || rate <= 0) return;
    const Clock::time_point end = Now();
    if (end - start < std::chrono::duration<double>(0.25 / rate)) return;
    HostEvent frame{HostEvent::Kind::DisplayFrame, 0, {}};
    frame.at = end;
    displayFrames_.push_back(frame);
}

void SdlHost::WaitForInput() {
    if (display_.IsOpen()) {
        core_.WaitForInput();
        return;
    }
    core_.Pause();
    WaitForTerminalKey();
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

void SdlHost::WaitUntil(std::optional<Clock::time_point> until) {
    if (const auto noteGoes = titleNote_.Until(); noteGoes && (!until || *noteGoes < *until))
        until = noteGoes;
    waits_.WaitForEvent(until);
    ExpireTitleNote();
}

void SdlHost::ExpireTitleNote() {
    if (!titleNote_.Until()) return; // the usual case: nothing to look at, not even the clock
    if (const auto title = titleNote_.Expire(Now())) display_.SetTitle(*title);
}

std::optional<HostEvent> SdlHost::NextEvent() {
    if (!display_.IsOpen()) return std::nullopt; // the terminal's phase: no window events
    ExpireTitleNote();
    if (!displayFrames_.empty()) {
        const HostEvent frame = displayFrames_.front();
        displayFrames_.pop_front();
        return frame;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (auto translated = Translate(event)) return translated;
    }
    return std::nullopt;
}

// Every X event comes as an SDL event once they are asked for, and while the picture
// changes there are many (the shared-memory puts' completions among them): queued,
// each would wake the host for nothing. Only a key press and the destruction of the
// window are kept.
int SdlHost::KeepEvent(void* host, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT) return 1;
    const XEvent* x = X11EventOf(*event);
    if (x && x->type == KeyPress) return 1;
    return static_cast<const SdlHost*>(host)->WindowDestroyed(*event) ? 1 : 0;
}

// SDL hands on the X server's key press just before its own key-down event.
void SdlHost::NoteXKey(const SDL_Event& event) {
    const XEvent* x = X11EventOf(event);
    if (x && x->type == KeyPress) xKeyState_ = x->xkey.state;
}

bool SdlHost::WindowDestroyed(const SDL_Event& event) const {
    const XEvent* x = X11EventOf(event);
    return xWindow_ != 0 && x && x->type == DestroyNotify && x->xdestroywindow.window == xWindow_;
}

std::optional<HostEvent> SdlHost::TranslateWindowEvent(const SDL_Event& event) {
    using Kind = HostEvent::Kind;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: return HostEvent{Kind::Quit, 0, {}};
    case SDL_WINDOWEVENT_SIZE_CHANGED: display_.Resized(); return HostEvent{Kind::Repaint, 0, {}};
    case SDL_WINDOWEVENT_EXPOSED: return HostEvent{Kind::Repaint, 0, {}};
    case SDL_WINDOWEVENT_FOCUS_LOST: return HostEvent{Kind::FocusLost, 0, {}};
    default: return std::nullopt;
    }
}

std::optional<HostEvent> SdlHost::Translate(const SDL_Event& event) {
    using Kind = HostEvent::Kind;
    if (signalEvent_ != 0 && event.type == signalEvent_) {
        // The shell's code for the signal, which the exit table lists by name.
        static_assert(kExitHangUp == 128 + SIGHUP && kExitTerminated == 128 + SIGTERM);
        endCode_ = 128 + event.user.code;
        return HostEvent{Kind::Quit, 0, {}};
    }
    switch (event.type) {
    case SDL_QUIT: return HostEvent{Kind::Quit, 0, {}};
    case SDL_WINDOWEVENT: return TranslateWindowEvent(event);
    case SDL_SYSWMEVENT:
        NoteXKey(event);
        if (!WindowDestroyed(event)) return std::nullopt;
        WarnLine("morva2: another program destroyed the window; ending");
        endCode_ = kExitWindowDestroyed;
        xWindow_ = 0;
        return HostEvent{Kind::Quit, 0, {}};
    case SDL_RENDER_TARGETS_RESET: return HostEvent{Kind::Repaint, 0, {}};
    case SDL_RENDER_DEVICE_RESET: display_.Reload(); return HostEvent{Kind::Repaint, 0, {}};
    case SDL_KEYDOWN: {
        KeyModifiers modifiers = ModifiersForSdl(event.key.keysym.mod);
        // SDL forgets the modifiers held when the window loses the focus (as a
        // switch to full screen can make it do, in the middle of Alt+Enter); the X
        // server's own state of the key press says them still.
        if (xKeyState_) {
            modifiers.shift = modifiers.shift || (*xKeyState_ & ShiftMask) != 0;
            modifiers.ctrl = modifiers.ctrl || (*xKeyState_ & ControlMask) != 0;
            modifiers.alt = modifiers.alt || (*xKeyState_ & Mod1Mask) != 0;
            xKeyState_.reset();
        }
        return HostEvent{Kind::KeyDown, event.key.keysym.scancode, modifiers,
                         event.key.repeat != 0};
    }
    case SDL_KEYUP: return HostEvent{Kind::KeyUp, event.key.keysym.scancode, {}};
    default: return std::nullopt;
    }
}

void SdlHost::HostKeyPressed(HostKey key) {
    switch (key) {
    case HostKey::ToggleFullscreen:
        display_.ToggleFullscreen();
        core_.Repaint();
        break;
    case HostKey::SaveShot: SaveShot(); break;
    }
}

// Said on standard error whole, and in the title for a few seconds: a window in
// full screen or started from a launcher has no terminal in sight.
void SdlHost::SaveShot() {
    const ShotReport report = display_.SaveShot(adapter_, shotFolder_);
    WarnLine(report.line);
    display_.SetTitle(titleNote_.Show(report.note, Now()));
}

} // namespace morva
