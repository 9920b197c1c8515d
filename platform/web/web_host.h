#pragma once
// The browser host: the DOS console is a text screen on the page, the graphics
// modes are shown on its canvas, retraces come at the mode's refresh rate on
// absolute deadlines, and keys come from the page with the program's own key
// repeat. Every wait hands control back to the browser; while the program waits
// for a key with an empty buffer nothing runs at all.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/frame_clock.h"
#include "platform/frame_image.h"
#include "platform/host.h"
#include "platform/typematic.h"
#include "platform/web/page.h"
#include "platform/web/text_screen.h"

namespace morva {

class WebHost final : public Host {
  public:
    WebHost(KeyboardBuffer& keys, const VgaAdapter& adapter, Page& page);

    void ModeChanged() override;
    void FrameTick() override;
    void PollInput() override;
    void WaitForInput() override;
    void SetTypematic(std::uint8_t delayCode, std::uint8_t rateCode) override;
    // The console goes to the page's text screen.
    void Write(std::string_view bytes) override;

    std::uint64_t Frames() const { return frames_; }

  private:
    using Clock = FrameClock::Clock;

    // Handles what has arrived and delivers due repeats.
    void ServiceEvents();
    void Handle(const PageEvent& event);
    // Hands control to the browser until the time (or an event, or for ever).
    void WaitUntil(std::optional<Clock::time_point> until);
    void Present(bool repaint);
    void ReportStatus(bool waitingForKey);

    Page& page_;
    TextScreen console_;
    FrameClock clock_;
    Typematic typematic_;
    FrameImage image_;
    std::vector<std::uint8_t> rgba_;
    std::uint64_t shownGeneration_ = 0;
    bool shownOnce_ = false;
    bool repaint_ = false;
    std::uint64_t frames_ = 0;
};

} // namespace morva
