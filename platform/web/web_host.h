#pragma once
// The browser host: the DOS console is a text screen on the page, the graphics
// modes are shown on its canvas, and the page's keys and retraces go through the
// real-time core. Every wait hands control back to the browser; while the program
// waits for a key with an empty buffer nothing runs at all.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pc/host.h"
#include "platform/runtime/frame_image.h"
#include "platform/runtime/real_time_core.h"
#include "platform/web/page.h"
#include "platform/web/text_screen.h"

namespace morva {

class WebHost final : public Host, private HostPrimitives {
  public:
    WebHost(KeyboardBuffer& keys, const VgaAdapter& adapter, Page& page);

    void ModeChanged() override;
    void FrameTick() override { core_.FrameTick(); }
    void PollInput() override { core_.PollInput(); }
    void WaitForInput() override { core_.WaitForInput(); }
    void SetTypematic(std::uint8_t delayCode, std::uint8_t rateCode) override {
        core_.SetTypematic(delayCode, rateCode);
    }
    // The console goes to the page's text screen.
    void Write(std::string_view bytes) override;

  private:
    // The core's primitives: the page's clock, waits, events and canvas.
    Clock::time_point Now() const override { return page_.Now(); }
    void WaitUntil(std::optional<Clock::time_point> until) override;
    std::optional<HostEvent> NextEvent() override;
    bool Showing() const override { return adapter_.Mode() != kModeText; }
    void ShowPicture(const VgaAdapter& adapter, std::uint64_t shown, bool everything) override;
    void WaitingForKey(bool waiting) override { page_.Status(core_.Ticks(), waiting); }
    void HostKeyPressed(HostKey key) override;

    // Lays the picture of this size out on the stage as it is now.
    void PlacePicture(int width, int height);

    Page& page_;
    TextScreen console_;
    std::vector<std::uint32_t> frame_; // the canvas's pixels, R G B 255 in memory order
    std::vector<RowRun> runs_;
    int stageWidth_ = 0, stageHeight_ = 0;   // as the page last reported it
    int placedWidth_ = 0, placedHeight_ = 0; // the picture size last laid out
    RealTimeCore core_;
};

} // namespace morva
