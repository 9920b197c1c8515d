// The intro screen: the zoom, the title strip and its colour sweep, the fade-out.
#include "flow/intro.h"

#include <algorithm>

namespace morva {

namespace {

constexpr int kZoomSteps = 33;
// Step 0's top-left pixel, row 60, column 165; each step moves it one row up and
// five columns left.
constexpr int kZoomOrigin = 60 * kLinearRowBytes + 165;
// The title strip's top-left pixel: row 155, column 27.
constexpr int kTitleStripOffset = 155 * kLinearRowBytes + 27;
constexpr int kLastPictureColumn = kIntroPictureColumns - 1;
// The fade darkens entries 0..99, one level a frame, 63 frames.
constexpr std::size_t kFadedBytes = 300;
constexpr int kFadeSteps = 63;

// Picks the step's columns into the buffer: buffer column j gets picture column
// ceil(299 j / C), found with a running accumulator; columns beyond C stay as they are.
void ResampleColumns(std::span<std::uint8_t> buffer,
                     std::span<const std::uint8_t, kIntroPictureBytes> picture, int columns) {
    auto copyColumn = [&](int to, int from) {
        for (int y = 0; y < kIntroPictureRows; ++y)
            buffer[y * kIntroPictureColumns + to] = picture[from * kIntroPictureRows + y];
    };
    copyColumn(0, 0);
    int accumulator = 0;
    int source = 0;
    for (int j = 1; j <= columns; ++j) {
        do {
            ++source;
            accumulator += columns;
        } while (accumulator < kLastPictureColumn);
        accumulator -= kLastPictureColumn;
        copyColumn(j, source);
    }
}

// Copies the step's rows of the buffer to the screen: screen row i gets buffer row
// ceil(100 i / R), 300 bytes each, zeros beyond the resampled width included.
void ResampleRows(Pc& pc, std::span<const std::uint8_t> buffer, int rows, int offset) {
    int accumulator = 0;
    int source = 0;
    for (int i = 0; i < rows; ++i) {
        pc.WriteVideoBlock(static_cast<std::uint16_t>(offset),
                           buffer.subspan(static_cast<std::size_t>(source) * kIntroPictureColumns,
                                          kIntroPictureColumns));
        offset += kLinearRowBytes;
        do {
            ++source;
            accumulator += rows;
        } while (accumulator < kIntroPictureRows);
        accumulator -= kIntroPictureRows;
    }
}

void CopyTitleStrip(Pc& pc) {
    const std::span<const std::uint8_t> strip(kTitleStrip);
    for (int r = 0; r < kTitleStripRows; ++r)
        pc.WriteVideoBlock(
            static_cast<std::uint16_t>(kTitleStripOffset + r * kLinearRowBytes),
            strip.subspan(static_cast<std::size_t>(r) * kTitleStripWidth, kTitleStripWidth));
}

} // namespace

void ZoomIntro(Pc& pc, std::span<std::uint8_t> buffer,
               std::span<const std::uint8_t, kIntroPictureBytes> picture) {
    for (int k = 0; k < kZoomSteps; ++k) {
        const int columns = 11 + 9 * k; // the resampled width is one more
        const int rows = 4 + 3 * k;
        pc.WaitRetrace();
        ResampleColumns(buffer, picture, columns);
        pc.WaitRetrace();
        ResampleRows(pc, buffer, rows, kZoomOrigin - kLinearRowBytes * k - 5 * k);
    }
}

void SweepTitleColours(Pc& pc, IntroState& intro) {
    const std::span<std::uint8_t> working =
        std::span(intro.palette).subspan(3 * kTitleFirstEntry, kTitleGradientBytes);
    std::size_t window = 3;
    for (;;) {
        if (window != kTitleGradientBytes) window += 3;
        bool changed = false;
        for (std::size_t i = 0; i < window; ++i) {
            if (working[i] != kTitleGradient[i]) {
                ++working[i]; // the targets are never below the starting black
                changed = true;
            }
        }
        if (window == kTitleGradientBytes && !changed) return;
        pc.WaitRetrace();
        pc.WriteDac(kTitleFirstEntry, working);
    }
}

void ShowIntro(Pc& pc, IntroState& intro, std::span<std::uint8_t> buffer) {
    pc.SetVideoMode(kModeLinear320);
    intro.palette = kIntroPalette;
    pc.SetDacBlock(0, intro.palette);
    std::fill_n(buffer.begin(), kIntroPictureBytes, std::uint8_t{0});
    ZoomIntro(pc, buffer, kIntroPicture);
    CopyTitleStrip(pc);
    SweepTitleColours(pc, intro);
}

void FadeOutIntro(Pc& pc, IntroState& intro) {
    const std::span<std::uint8_t> faded = std::span(intro.palette).first(kFadedBytes);
    for (int step = 0; step < kFadeSteps; ++step) {
        pc.WaitRetrace();
        pc.WriteDac(0, faded);
        for (std::uint8_t& component : faded)
            if (component != 0) --component;
    }
}

} // namespace morva
