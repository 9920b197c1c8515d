#pragma once
// One way of getting the adapter's picture into the window (see window_path.h).
#include <cstdint>
#include <string>

#include "platform/pc/vga_adapter.h"

namespace morva {

class PictureView {
  public:
    virtual ~PictureView() = default;

    // Brings the window up to the adapter's picture: converts the rows that changed
    // since the generation `shown` (all of them with `everything`) and shows the
    // window. False, with the reason, when the picture cannot be shown this way.
    virtual bool Show(const VgaAdapter& adapter, std::uint64_t shown, bool everything,
                      std::string& error) = 0;
    // What was drawn is gone (a reset graphics device): the next Show draws it all.
    virtual void Invalidate() = 0;
    // Asks that showing wait for the display's vertical blank (on) or not; whether
    // it now does. Where the view cannot, never.
    virtual bool WaitForVerticalBlank(bool /*on*/) { return false; }
};

} // namespace morva
