#pragma once
// What differs between the real window and the scripted runner: how a frame tick is
// waited for and shown, where keys come from, where the console goes.
#include <cstdint>

#include "platform/console.h"
#include "platform/keyboard_buffer.h"
#include "platform/vga_adapter.h"

namespace morva {

class Host : public Console {
  public:
    // The adapter has just changed mode: the first graphics mode opens the window,
    // the text mode closes it.
    virtual void ModeChanged(const VgaAdapter& adapter) = 0;
    // One vertical retrace: waits for the next frame tick of the current mode and
    // presents the frame if it changed. May throw HostQuit.
    virtual void FrameTick(const VgaAdapter& adapter) = 0;
    // Moves input that has arrived into the buffer, without waiting. May throw HostQuit.
    virtual void PollInput(KeyboardBuffer& keys) = 0;
    // Waits until the buffer holds a key. May throw HostQuit.
    virtual void WaitForInput(KeyboardBuffer& keys) = 0;
    virtual void SetTypematic(std::uint8_t delayCode, std::uint8_t rateCode) = 0;
};

} // namespace morva
