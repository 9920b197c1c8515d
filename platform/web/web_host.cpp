#include "platform/web/web_host.h"

#include <bit>

namespace morva {

namespace {

// The canvas's ImageData: bytes R, G, B, A in memory order, as a little-endian word.
static_assert(std::endian::native == std::endian::little);
constexpr PixelLayout kCanvasLayout{0, 8, 16, 0xFF000000};

} // namespace

WebHost::WebHost(KeyboardBuffer& keys, const VgaAdapter& adapter, Page& page)
    : Host(keys, adapter), page_(page), core_(*this, keys, adapter) {
    page_.ShowGraphics(false);
    page_.ShowText(console_.Cells(), console_.CursorRow(), console_.CursorColumn());
}

void WebHost::ModeChanged() {
    // The text screen keeps what was written on it.
    page_.ShowGraphics(adapter_.Mode() != kModeText);
    core_.ModeChanged();
}

void WebHost::Write(std::string_view bytes) {
    console_.Write(bytes);
    page_.ShowText(console_.Cells(), console_.CursorRow(), console_.CursorColumn());
}

void WebHost::WaitUntil(std::optional<Clock::time_point> until) {
    if (!until) {
        page_.Wait(std::nullopt);
        return;
    }
    const auto left = std::chrono::duration<double, std::milli>(*until - Now()).count();
    if (left <= 0) return;
    page_.Wait(left);
}

void WebHost::ShowPicture(const VgaAdapter& adapter, std::uint64_t shown, bool everything) {
    const RowConverter converter(adapter, kCanvasLayout);
    const int width = converter.Width();
    const int height = converter.Height();
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (frame_.size() != pixels) everything = true;
    frame_.resize(pixels);
    // The page takes one band: the changed runs joined from the first to the last.
    if (everything) {
        runs_.assign(1, RowRun{0, height});
    } else {
        ChangedRows(adapter, shown, height, runs_);
    }
    if (runs_.empty()) return;
    const RowRun band = runs_.front();
    const std::ptrdiff_t pitch = static_cast<std::ptrdiff_t>(width) * 4;
    converter.ConvertRows(band.first, band.count, frame_.data() + band.first * width, pitch);
    std::uint8_t border[3];
    const std::uint32_t b = converter.Border();
    for (int i = 0; i < 3; ++i)
        border[i] = static_cast<std::uint8_t>(b >> (8 * i));
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(frame_.data()),
                                              pixels * 4);
    page_.Present(bytes, width, height, band.first, band.count, border);
    if (width != placedWidth_ || height != placedHeight_) PlacePicture(width, height);
}

void WebHost::PlacePicture(int width, int height) {
    placedWidth_ = width;
    placedHeight_ = height;
    if (stageWidth_ <= 0 || stageHeight_ <= 0) return; // the stage has not been seen yet
    page_.PlacePicture(LayoutDisplay(stageWidth_, stageHeight_, width, height));
}

std::optional<HostEvent> WebHost::NextEvent() {
    using Kind = HostEvent::Kind;
    const std::optional<PageEvent> event = page_.NextEvent();
    if (!event) return std::nullopt;
    switch (event->kind) {
    case PageEventKind::KeyDown:
        return HostEvent{Kind::KeyDown, event->usage, event->modifiers, event->repeat};
    case PageEventKind::KeyUp: return HostEvent{Kind::KeyUp, event->usage, event->modifiers};
    case PageEventKind::FocusLost:
    case PageEventKind::Hidden: return HostEvent{Kind::FocusLost, 0, {}};
    case PageEventKind::Resized:
        stageWidth_ = event->width;
        stageHeight_ = event->height;
        if (placedWidth_ > 0) PlacePicture(placedWidth_, placedHeight_);
        return HostEvent{Kind::Repaint, 0, {}};
    case PageEventKind::DisplayFrame: {
        HostEvent frame{Kind::DisplayFrame, 0, {}};
        frame.at = Now() - std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double, std::milli>(event->ageMs));
        return frame;
    }
    }
    return std::nullopt;
}

void WebHost::HostKeyPressed(HostKey key) {
    switch (key) {
    case HostKey::ToggleFullscreen: page_.ToggleFullscreen(); break;
    case HostKey::SaveShot:
        if (Showing()) page_.SaveShot(); // the text screen has no display to save
        break;
    }
}

} // namespace morva
