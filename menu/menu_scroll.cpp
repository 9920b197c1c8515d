// Text-window copies inside video memory. Downward moves copy from the last byte
// backwards, so the overlapping source is read before it is overwritten.
#include "menu/menu_scroll.h"

#include "screen/text_window.h"

namespace morva {
namespace {

constexpr int kSecondLine = kWindowStart + kWindowLineBytes;        // 4640: line 1
constexpr int kScrollBytes = (kWindowLines - 1) * kWindowLineBytes; // 33,600: all lines but one

std::uint16_t At(int offset) {
    return static_cast<std::uint16_t>(offset);
}

} // namespace

void ScrollTextWindowLine(Pc& pc, ContentMove move) {
    pc.WaitRetrace();
    if (move == ContentMove::Up) {
        pc.CopyVideo(At(kWindowStart), At(kSecondLine), kScrollBytes, CopyOrder::Ascending);
    } else {
        // All lines but the last onto those below them, from the last word back.
        pc.CopyVideo(At(kSecondLine), At(kWindowStart), kScrollBytes, CopyOrder::Descending);
    }
}

void ShiftTextWindow(Pc& pc, int n, ContentMove move) {
    const auto count = static_cast<std::size_t>((kWindowLines - n) * kWindowLineBytes);
    const int shifted = kWindowStart + n * kWindowLineBytes;
    if (move == ContentMove::Up) {
        pc.CopyVideo(At(kWindowStart), At(shifted), count, CopyOrder::Ascending);
    } else {
        // The first lines but n onto those n below them, from the last word back.
        pc.CopyVideo(At(shifted), At(kWindowStart), count, CopyOrder::Descending);
    }
}

} // namespace morva
