#pragma once
// SIGTERM and SIGHUP (the terminal closed) while the window is open end the program
// as closing the window does, so that the window's settings are kept; before and
// after the window they end it at once, the terminal's mode restored (terminal.h).
// A signal handler can do nearly nothing, and SDL's event wait does not wake for a
// signal, so the two signals are blocked and taken by a thread of their own, which
// hands them to the window as an SDL event.
#include <atomic>
#include <cstdint>
#include <memory>

namespace morva {

class EndingSignals {
  public:
    // Blocks SIGTERM and SIGHUP in the calling thread, and so in every thread it
    // starts afterwards: made first thing in main, before any other thread.
    EndingSignals();
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

    // While eventType is not 0, a signal is pushed as an SDL event of that type with
    // the signal's number as its code; with 0 it ends the program as it would have.
    void SendToWindow(std::uint32_t eventType);

  private:
    struct Shared {
        std::atomic<std::uint32_t> eventType{0};
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

} // namespace morva
