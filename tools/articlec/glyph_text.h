#pragma once
// Between the article sources' UTF-8 text and the font's glyph indices: UTF-8
// decoding, the Unicode forms of the CP437 characters the font holds, and the
// character table's lookup in both directions.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/font_data.h"
#include "tools/common/cp437.h"
#include "tools/common/utf8.h"

namespace morva::articlec {

using CharTable = std::span<const std::uint8_t, kGlyphCount>;

// One decoded character of a source line; column counts characters from 1.
struct SourceChar {
    char32_t codePoint = 0;
    int column = 0;
};

// Decodes one line of UTF-8; on a malformed sequence gives the column where it starts.
struct DecodedLine {
    std::vector<SourceChar> chars;
    std::optional<int> badColumn;
};
DecodedLine DecodeUtf8(std::string_view bytes);

using tools::AppendUtf8;
// The CP437 code of a Unicode character, for the characters the font holds, and back.
using tools::Cp437FromUnicode;
using tools::UnicodeFromCp437;
// "U+0022" style name of a code point.
using tools::CodePointName;

// What to write instead of a character the font lacks, where there is an obvious choice.
std::string_view ReplacementHint(char32_t codePoint);

// The character table turned around: the glyph of each CP437 code (the first
// position that holds it, as the program's conversion searches).
class GlyphLookup {
  public:
    explicit GlyphLookup(CharTable table);
    std::optional<std::uint8_t> GlyphOf(std::uint8_t code) const;
    std::uint8_t CodeOf(std::uint8_t glyph) const { return table_[glyph]; }
    // A description of the first code held twice, or empty when every code is unique.
    std::string Duplicate() const;

  private:
    std::array<std::uint8_t, kGlyphCount> table_{};
    std::array<std::int16_t, 256> glyphOf_{};
};

} // namespace morva::articlec
