#pragma once
// The font source file: the font's glyphs of 8x20 pixels drawn as text, with their CP437
// codes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/font_data.h"
#include "screen/text_window.h"

namespace morva::fontc {

using morva::kGlyphCount; // the glyphs the program's font holds
using morva::kGlyphRows;  // a glyph is as high as a text-window line
inline constexpr int kGlyphColumns = 8;

struct FontFile {
    // Glyph g at byte 20*g, one byte per row, bit 7 the leftmost pixel.
    std::array<std::uint8_t, kGlyphCount * kGlyphRows> glyphs{};
    // Entry g: the CP437 code of glyph g.
    std::array<std::uint8_t, kGlyphCount> codes{};
    std::array<std::string, kGlyphCount> names{};
};

struct ParseResult {
    std::optional<FontFile> font;
    std::string error; // "FILE:LINE:COLUMN: what is wrong" when font is empty
};

// Reads and checks the whole text; fileName only labels the messages.
ParseResult ParseFontFile(std::string_view text, std::string_view fileName);

} // namespace morva::fontc
