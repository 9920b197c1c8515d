#pragma once
// What differs between the hosts (the window, the web page, the scripted runner): how
// a frame tick is waited for and shown, where keys come from, where the console goes.
// Each host works on the adapter it shows and the keyboard buffer it fills.
#include <cstdint>

#include "platform/pc/console.h"
#include "platform/pc/keyboard_buffer.h"
#include "platform/pc/vga_adapter.h"

namespace morva {

class Host : public Console {
  public:
    Host(KeyboardBuffer& keys, const VgaAdapter& adapter) : keys_(keys), adapter_(adapter) {}

    // The adapter has just changed mode: the first graphics mode opens the window,
    // the text mode closes it.
    virtual void ModeChanged() = 0;
    // One vertical retrace: waits for the next frame tick of the current mode and
    // presents the frame if it changed. May throw HostQuit.
    virtual void FrameTick() = 0;
    // Moves input that has arrived into the buffer, without waiting. May throw HostQuit.
    virtual void PollInput() = 0;
    // Waits until the buffer holds a key. May throw HostQuit.
    virtual void WaitForInput() = 0;
    virtual void SetTypematic(std::uint8_t delayCode, std::uint8_t rateCode) = 0;

    // The console on standard output, unless a host shows it elsewhere.
    void Write(std::string_view bytes) override;
    // The next key from the buffer, waiting for one as long as it is empty.
    unsigned char ReadCharacter() override;

  protected:
    KeyboardBuffer& keys_;
    const VgaAdapter& adapter_;
};

} // namespace morva
