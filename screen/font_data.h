#pragma once
// The built-in font and its character table, generated from assets/font.
#include <array>
#include <cstdint>

#include "screen/text_window.h"

namespace morva {

// Glyphs of the font: GlyphIndex 0..115.
inline constexpr int kGlyphCount = 116;

// Glyph g at byte kGlyphRows * g, one byte a pixel row; bit 7 the leftmost pixel.
extern const std::array<std::uint8_t, kGlyphCount * kGlyphRows> kFont;
// Entry g: the CP437 code of glyph g.
extern const std::array<std::uint8_t, kGlyphCount> kCharTable;

} // namespace morva
