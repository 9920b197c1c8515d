// The font's text conversion and the three line renderers, which share one drawing
// procedure through the line buffer.
#include "screen/glyph_lines.h"

#include <algorithm>
#include <array>

#include "screen/font_data.h"

namespace morva {
namespace {

constexpr std::uint8_t kTextEnd = 254;         // ends a text to be converted
constexpr std::uint8_t kControlStart = 255;    // starts a three-byte control sequence
constexpr int kHeaderBase = 7 * kRowBytes + 3; // 563: pixel row 7, byte column 3

// A font byte of glyph g, row r; indices past the font draw the blank glyph.
std::uint8_t FontByte(std::uint8_t g, int r) {
    if (g >= kGlyphCount) return 0;
    return kFont[static_cast<std::size_t>(g) * kGlyphRows + static_cast<std::size_t>(r)];
}

// Copies up to n glyphs of the source into the line buffer; a short source is
// padded with blanks so nothing past it is read.
void FillLineBuffer(ScreenState& screen, std::span<const std::uint8_t> text, int n) {
    const auto count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(n));
    std::fill(screen.lineBuffer.begin(), screen.lineBuffer.end(), std::uint8_t{0});
    std::copy_n(text.begin(), count, screen.lineBuffer.begin());
}

// The shared procedure: for each position c, the glyph's rows r at d + kRowBytes r + c.
template <typename Store> void DrawLineBuffer(const ScreenState& screen, int n, Store store) {
    for (int c = 0; c < n; ++c) {
        const std::uint8_t g = screen.lineBuffer[static_cast<std::size_t>(c)];
        for (int r = 0; r < kGlyphRows; ++r)
            store(kRowBytes * r + c, FontByte(g, r));
    }
}

// The same bytes as DrawLineBuffer, written one pixel row of the line at a time.
void DrawToScreen(Pc& pc, ScreenState& screen, int base, int n,
                  std::span<const std::uint8_t> text) {
    FillLineBuffer(screen, text, n);
    std::array<std::uint8_t, kRowBytes> row{};
    const auto glyphs = std::span(screen.lineBuffer).first(static_cast<std::size_t>(n));
    for (int r = 0; r < kGlyphRows; ++r) {
        std::transform(glyphs.begin(), glyphs.end(), row.begin(),
                       [r](std::uint8_t g) { return FontByte(g, r); });
        pc.WriteVideoBlock(static_cast<std::uint16_t>(base + kRowBytes * r),
                           std::span(row).first(glyphs.size()));
    }
}

} // namespace

void ConvertToGlyphs(std::span<std::uint8_t> text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::uint8_t b = text[i];
        if (b == kControlStart) {
            i += 3;
            continue;
        }
        if (b == kTextEnd) return;
        const auto* found = std::find(kCharTable.begin(), kCharTable.end(), b);
        if (found != kCharTable.end())
            text[i] = static_cast<std::uint8_t>(found - kCharTable.begin());
        ++i;
    }
}

void DrawWindowLine(Pc& pc, ScreenState& screen, int line, std::span<const std::uint8_t> text) {
    DrawToScreen(pc, screen, kWindowOffset + kWindowLineBytes * line, kLineGlyphs, text);
}

void DrawHeaderLine(Pc& pc, ScreenState& screen, std::span<const std::uint8_t> text) {
    DrawToScreen(pc, screen, kHeaderBase, kHeaderGlyphs, text);
}

void RenderRingLine(ScreenState& screen, std::span<std::uint8_t> ring, int slot,
                    std::span<const std::uint8_t> text) {
    FillLineBuffer(screen, text, kLineGlyphs);
    const std::size_t base =
        static_cast<std::size_t>(kWindowLineBytes) * static_cast<std::size_t>(slot);
    DrawLineBuffer(screen, kLineGlyphs, [&](int at, std::uint8_t value) {
        const std::size_t to = base + static_cast<std::size_t>(at);
        if (to < ring.size()) ring[to] = value;
    });
}

} // namespace morva
