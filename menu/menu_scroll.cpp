// Text-window copies inside video memory. Downward moves copy from the last byte
// backwards, so the overlapping source is read before it is overwritten.
#include "menu/menu_scroll.h"

namespace morva {
namespace {

constexpr int kLineBytes = 1600;   // one text line: 20 pixel rows of 80 bytes
constexpr int kWindowStart = 3040; // pixel row 38, byte 0: text-window line 0
constexpr int kWindowLines = 22;
constexpr int kSecondLine = kWindowStart + kLineBytes;        // 4640: line 1
constexpr int kScrollBytes = (kWindowLines - 1) * kLineBytes; // 33,600: 21 lines

std::uint16_t At(int offset) {
    return static_cast<std::uint16_t>(offset);
}

} // namespace

void ScrollTextWindowLine(Pc& pc, ContentMove move) {
    pc.WaitRetrace();
    if (move == ContentMove::Up) {
        pc.CopyVideo(At(kWindowStart), At(kSecondLine), kScrollBytes, CopyOrder::Ascending);
    } else {
        // Lines 0..20 (last word at 36638) onto lines 1..21 (last word at 38238).
        pc.CopyVideo(At(kSecondLine), At(kWindowStart), kScrollBytes, CopyOrder::Descending);
    }
}

void ShiftTextWindow(Pc& pc, int n, ContentMove move) {
    const auto count = static_cast<std::size_t>((kWindowLines - n) * kLineBytes);
    const int shifted = kWindowStart + n * kLineBytes;
    if (move == ContentMove::Up) {
        pc.CopyVideo(At(kWindowStart), At(shifted), count, CopyOrder::Ascending);
    } else {
        // Lines 0..21-n (last word at 38238 - 1600n) onto lines n..21 (last at 38238).
        pc.CopyVideo(At(shifted), At(kWindowStart), count, CopyOrder::Descending);
    }
}

} // namespace morva
