#pragma once
// The BIOS keyboard buffer: a ring of 16 words that holds at most 15 keystrokes;
// a key that arrives while it is full is dropped (the BIOS beeps; we stay quiet).
#include <array>
#include <cstddef>
#include <optional>

#include "platform/pc/pc.h"

namespace morva {

class KeyboardBuffer {
  public:
    static constexpr std::size_t kCapacity = 15;

    // False when the buffer was full and the key was dropped.
    bool Push(Keystroke key);
    std::optional<Keystroke> Pop();
    bool Empty() const { return count_ == 0; }
    std::size_t Size() const { return count_; }

  private:
    std::array<Keystroke, kCapacity> keys_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

} // namespace morva
