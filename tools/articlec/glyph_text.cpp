/*
 * Turns a source line into numbered characters and maps CP437 codes to and from glyph positions.
 * The shared decoder does the byte work, and this code adds columns to its result. The lookup
 * builds its inverse table once, in the constructor, and its other methods only read it.
 */
#include "tools/articlec/glyph_text.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace morva::articlec {

DecodedLine DecodeUtf8(std::string_view bytes) {
    const auto text = tools::DecodeUtf8(bytes);
    DecodedLine out;
    int column = 1;
    for (const char32_t cp : text.codePoints)
        out.chars.push_back({cp, column++});
    // The loop leaves column one past the last good character, which is where the malformed
    // sequence starts: after 3 good characters it is 4.
    if (text.badByte) out.badColumn = column;
    return out;
}

std::string_view ReplacementHint(char32_t cp) {
    switch (cp) {
    case U'"':
    case U'“':
    case U'”':
    case U'„':
    case U'`':
    case U'‘':
    case U'’':
    case U'´': return "use ' instead";
    case U'\t': return "tabs are not allowed: use spaces";
    case U'\r': return "CR line ends are not allowed: save the file with LF line ends";
    case U'–':
    case U'—': return "use - instead";
    case U'…': return "use ... instead";
    case U'é':
    case U'è':
    case U'ê':
    case U'ü':
    case U'ë':
    case U'á':
    case U'à':
    case U'ó':
    case U'ø':
    case U'æ':
    case U'É':
    case U'Ü':
    case U'Ø':
    case U'Æ':
        return "the only accented letters are å ä ö Å Ä Ö: write the letter without its accent";
    case 0xFEFF: return "a byte-order mark: save the file as UTF-8 without BOM";
    case 0xA0: return "a no-break space: use a plain space";
    default: return "";
    }
}

GlyphLookup::GlyphLookup(CharTable table) {
    std::copy(table.begin(), table.end(), table_.begin());
    // Glyph 0 is a valid answer, so -1 marks a code that no glyph holds.
    glyphOf_.fill(-1);
    // Goes from the last glyph down, so that the lowest position holding a code is written last
    // and wins.
    for (std::size_t g = table.size(); g-- > 0;)
        glyphOf_[table[g]] = static_cast<std::int16_t>(g);
}

std::optional<std::uint8_t> GlyphLookup::GlyphOf(std::uint8_t code) const {
    if (glyphOf_[code] < 0) return std::nullopt;
    return static_cast<std::uint8_t>(glyphOf_[code]);
}

std::string GlyphLookup::Duplicate() const {
    for (std::size_t g = 0; g < table_.size(); ++g) {
        const auto first = glyphOf_[table_[g]];
        // The inverse gives the first holder, so a later holder differs from it: with one code at
        // glyphs 3 and 7, the scan stops at 7 and names both.
        if (static_cast<std::size_t>(first) != g) {
            char text[96];
            std::snprintf(text, sizeof text, "code 0x%02X is held by glyph %d and glyph %zu",
                          table_[g], first, g);
            return text;
        }
    }
    return "";
}

} // namespace morva::articlec
