#include "platform/web/web_host.h"

#include <cmath>

#include "platform/usb_key_table.h"

namespace morva {

WebHost::WebHost(KeyboardBuffer& keys, const VgaAdapter& adapter, Page& page)
    : Host(keys, adapter), page_(page) {
    clock_.Restart(Clock::now(), adapter.RefreshRate());
    page_.ShowGraphics(false);
    page_.ShowText(console_.Cells(), console_.CursorRow(), console_.CursorColumn());
}

void WebHost::ModeChanged() {
    clock_.Restart(Clock::now(), adapter_.RefreshRate());
    if (adapter_.Mode() == kModeText) {
        typematic_.ReleaseAll();
        page_.ShowGraphics(false); // the text screen keeps what was written on it
        return;
    }
    page_.ShowGraphics(true);
    Present(true);
}

void WebHost::FrameTick() {
    const Clock::time_point tick = clock_.NextTick(Clock::now());
    for (;;) {
        ServiceEvents();
        if (Clock::now() >= tick) break;
        std::optional<Clock::time_point> wake = tick;
        if (const auto due = typematic_.NextDue(); due && *due < tick) wake = *due;
        WaitUntil(wake);
    }
    ++frames_;
    Present(false);
    ReportStatus(false);
}

void WebHost::PollInput() {
    ServiceEvents();
}

void WebHost::WaitForInput() {
    // What was drawn is on the screen at once, as on the real adapter.
    if (adapter_.Mode() != kModeText) Present(false);
    ServiceEvents();
    while (keys_.Empty()) {
        ReportStatus(true);
        WaitUntil(typematic_.NextDue());
        ServiceEvents();
    }
    ReportStatus(false);
}

void WebHost::SetTypematic(std::uint8_t delayCode, std::uint8_t rateCode) {
    typematic_.SetCodes(delayCode, rateCode);
}

void WebHost::Write(std::string_view bytes) {
    console_.Write(bytes);
    page_.ShowText(console_.Cells(), console_.CursorRow(), console_.CursorColumn());
}

void WebHost::ServiceEvents() {
    while (const auto event = page_.NextEvent())
        Handle(*event);
    while (const auto repeat = typematic_.TakeDue(Clock::now()))
        keys_.Push(*repeat);
    if (repaint_) {
        repaint_ = false;
        if (adapter_.Mode() != kModeText) Present(true);
    }
}

void WebHost::Handle(const PageEvent& event) {
    switch (event.kind) {
    case PageEvent::Kind::KeyDown: {
        // A key going down ends the repeat of the one before, as on a PC keyboard;
        // the browser's own repeats never reach us (the page drops them).
        typematic_.ReleaseAll();
        KeyModifiers modifiers;
        modifiers.shift = event.shift;
        modifiers.ctrl = event.ctrl;
        modifiers.alt = event.alt;
        modifiers.capsLock = event.capsLock;
        modifiers.numLock = event.numLock;
        const auto stroke = KeystrokeForUsbKey(event.usage, modifiers);
        if (!stroke) return;
        keys_.Push(*stroke); // dropped when the buffer is full
        typematic_.Press(*stroke, event.usage, Clock::now());
        break;
    }
    case PageEvent::Kind::KeyUp: typematic_.Release(event.usage); break;
    case PageEvent::Kind::FocusLost: typematic_.ReleaseAll(); break;
    case PageEvent::Kind::Resized: repaint_ = true; break;
    }
}

void WebHost::WaitUntil(std::optional<Clock::time_point> until) {
    if (!until) {
        page_.Wait(std::nullopt);
        return;
    }
    const auto left = std::chrono::duration<double, std::milli>(*until - Clock::now()).count();
    if (left <= 0) return;
    page_.Wait(left);
}

void WebHost::Present(bool repaint) {
    if (adapter_.Mode() == kModeText) return;
    const bool changed = !shownOnce_ || adapter_.Generation() != shownGeneration_;
    if (!changed && !repaint) return;
    if (changed) {
        RenderFrame(adapter_, image_);
        shownGeneration_ = adapter_.Generation();
        shownOnce_ = true;
        // The canvas takes 32-bit pixels.
        const std::size_t pixels = static_cast<std::size_t>(image_.width) * image_.height;
        rgba_.resize(pixels * 4);
        for (std::size_t i = 0; i < pixels; ++i) {
            rgba_[i * 4 + 0] = image_.rgb[i * 3 + 0];
            rgba_[i * 4 + 1] = image_.rgb[i * 3 + 1];
            rgba_[i * 4 + 2] = image_.rgb[i * 3 + 2];
            rgba_[i * 4 + 3] = 255;
        }
    }
    page_.Present(rgba_, image_.width, image_.height, 0, image_.height, image_.border);
}

void WebHost::ReportStatus(bool waitingForKey) {
    page_.Status(frames_, waitingForKey);
}

} // namespace morva
