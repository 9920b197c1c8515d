#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/files/file_access.h"
#include "platform/pc/exit_codes.h"
#include "platform/sdl/sdl_key_table.h"
#include "platform/sdl/terminal_keys.h"

namespace morva {

namespace {

bool FrameStatsAsked() {
    const char* value = std::getenv("MORVA_STATS");
    return value && std::string_view(value) == "1";
}

} // namespace

SdlHost::SdlHost(KeyboardBuffer& keys, const VgaAdapter& adapter, std::filesystem::path shotFolder,
                 WindowOptions window)
    : Host(keys, adapter), shotFolder_(std::move(shotFolder)), display_(window),
      core_(*this, keys, adapter) {
    if (FrameStatsAsked()) EnableFrameStats();
}

SdlHost::~SdlHost() {
    std::fputs(core_.FrameStatsReport().c_str(), stderr);
}

void SdlHost::ModeChanged() {
    if (adapter_.Mode() == kModeText) {
        display_.Close(); // the terminal keeps its text
    } else if (!display_.IsOpen()) {
        // From here on keys come from the window; the terminal gets its mode back.
        terminal_.LeaveKeyMode();
        typedAhead_.clear();
        std::string error;
        if (!display_.Open(error)) {
            WarnLine("morva2: cannot open the window: " + error);
            throw ProgramExit{kExitNoDisplay};
        }
    }
    core_.ModeChanged();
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
    int timeoutMs = -1; // for ever
    if (until) {
        const auto left = *until - Now();
        if (left <= Clock::duration::zero()) return;
        const auto wholeMs = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        if (wholeMs == 0) {
            // Under a millisecond, below the event wait's resolution: sleep it out.
            std::this_thread::sleep_until(*until);
            return;
        }
        timeoutMs = wholeMs > INT_MAX ? INT_MAX : static_cast<int>(wholeMs);
    }
    // Waits without taking the event: the core takes it through NextEvent.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

std::optional<HostEvent> SdlHost::NextEvent() {
    if (!display_.IsOpen()) return std::nullopt; // the terminal's phase: no window events
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (auto translated = Translate(event)) return translated;
    }
    return std::nullopt;
}

std::optional<HostEvent> SdlHost::Translate(const SDL_Event& event) {
    using Kind = HostEvent::Kind;
    switch (event.type) {
    case SDL_QUIT: return HostEvent{Kind::Quit, 0, {}};
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return HostEvent{Kind::Quit, 0, {}};
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: return HostEvent{Kind::Repaint, 0, {}};
        case SDL_WINDOWEVENT_FOCUS_LOST: return HostEvent{Kind::FocusLost, 0, {}};
        default: return std::nullopt;
        }
    case SDL_RENDER_TARGETS_RESET: return HostEvent{Kind::Repaint, 0, {}};
    case SDL_RENDER_DEVICE_RESET: display_.Reload(); return HostEvent{Kind::Repaint, 0, {}};
    case SDL_KEYDOWN:
        if (event.key.repeat) return std::nullopt; // the program makes its own repeat
        return HostEvent{Kind::KeyDown, event.key.keysym.scancode,
                         ModifiersForSdl(event.key.keysym.mod)};
    case SDL_KEYUP: return HostEvent{Kind::KeyUp, event.key.keysym.scancode, {}};
    default: return std::nullopt;
    }
}

// Alt+Enter and Ctrl+F5 belong to the window and never reach the program.
bool SdlHost::TakeHostKey(const HostEvent& key) {
    const int code = key.usage;
    if (key.modifiers.alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER)) {
        display_.ToggleFullscreen();
        core_.Repaint();
        return true;
    }
    if (key.modifiers.ctrl && code == SDL_SCANCODE_F5) {
        const std::string message = display_.SaveShot(adapter_, shotFolder_);
        WarnLine(message);
        return true;
    }
    return false;
}

} // namespace morva
