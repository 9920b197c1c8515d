#include "articles/scroll_ring.h"

#include <algorithm>

#include "articles/article_file.h"
#include "screen/glyph_lines.h"

namespace morva {

std::size_t SlideViewStart(std::uint16_t ringTop, SlideDirection direction, int frame) {
    const auto ring = static_cast<long>(kRingBytes);
    const long shift = static_cast<long>(direction) * frame * static_cast<long>(kSlideStepBytes);
    const long start =
        (static_cast<long>(ringTop) * static_cast<long>(kWindowLineBytes) + shift) % ring;
    return static_cast<std::size_t>(start < 0 ? start + ring : start);
}

void CopyRingView(Pc& pc, const ReaderState& reader, std::size_t start) {
    const std::span<const std::uint8_t> ring(reader.scrollRing);
    start %= kRingBytes;
    const auto first = std::min(kRingBytes - start, kWindowBytes);
    pc.WriteVideoBlock(std::uint16_t{kWindowOffset}, ring.subspan(start, first));
    if (first < kWindowBytes) {
        pc.WriteVideoBlock(static_cast<std::uint16_t>(kWindowOffset + first),
                           ring.first(kWindowBytes - first));
    }
}

void RedrawArticle(Pc& pc, ScreenState& screen, ReaderState& reader) {
    for (int j = 0; j < kWindowLines; ++j)
        RenderRingLine(screen, reader.scrollRing, j,
                       ArticleLine(reader, reader.topLine + std::size_t(j)));
    pc.WaitRetrace();
    CopyRingView(pc, reader, 0);
    reader.ringTop = 0;
}

void SlideWindow(Pc& pc, const ReaderState& reader, SlideDirection direction) {
    for (int frame = 1; frame <= kSlideFrames; ++frame) {
        pc.WaitRetrace();
        CopyRingView(pc, reader, SlideViewStart(reader.ringTop, direction, frame));
    }
}

std::uint16_t SpareSlot(std::uint16_t ringTop) {
    return static_cast<std::uint16_t>((ringTop + kRingSlots - 1) % kRingSlots);
}

} // namespace morva
