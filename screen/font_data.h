#pragma once
// The built-in font and its character table, generated from assets/font.
#include <array>
#include <cstdint>

namespace morva {

// 116 glyphs of 20 bytes, glyph g at byte 20*g; bit 7 the leftmost pixel.
extern const std::array<std::uint8_t, 2320> kFont;
// Entry g: the CP437 code of glyph g.
extern const std::array<std::uint8_t, 116> kCharTable;

} // namespace morva
