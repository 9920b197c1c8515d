#pragma once
// The article reader's position, its two blocks, the data file and the scroll ring.
#include <array>
#include <cstdint>
#include <span>

#include "platform/pc/pc.h"
#include "screen/text_window.h"

namespace morva {

// Each slot of the scroll ring holds one line laid out as a window line is
// (kWindowLineBytes).
inline constexpr std::size_t kRingSlots = 23;
// ArticleLines and RawArticleBuffer: the two blocks obtained at start-up.
inline constexpr std::size_t kArticleBlockBytes = 60'000;

struct ReaderState {
    std::span<std::uint8_t> articleLines;     // kArticleBlockBytes: the article as fixed lines
    std::span<std::uint8_t> rawArticleBuffer; // kArticleBlockBytes: the article as read
    FileHandle dataFile = 0;
    std::uint16_t topLine = 0;
    std::uint16_t lastTopLine = 0;
    std::uint16_t ringTop = 0;
    bool showing = false; // an article is on screen, from its load to the key that leaves it
    std::array<std::uint8_t, kRingSlots * kWindowLineBytes> scrollRing{};
};

} // namespace morva
