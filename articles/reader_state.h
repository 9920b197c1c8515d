#pragma once
// The article reader's position, its two blocks, the data file and the scroll ring.
#include <array>
#include <cstdint>
#include <span>

#include "platform/pc.h"
#include "screen/text_window.h"

namespace morva {

inline constexpr std::size_t kRingSlots = 23;
// A slot holds one line laid out as the window has it, in 80-byte rows.
inline constexpr std::size_t kRingSlotBytes = kWindowLineBytes;

struct ReaderState {
    std::span<std::uint8_t> articleLines;     // 60,000 bytes: the article as fixed lines
    std::span<std::uint8_t> rawArticleBuffer; // 60,000 bytes: the article as read
    FileHandle dataFile = 0;
    std::uint16_t topLine = 0;
    std::uint16_t lastTopLine = 0;
    std::uint16_t ringTop = 0;
    std::array<std::uint8_t, kRingSlots * kRingSlotBytes> scrollRing{};
};

} // namespace morva
