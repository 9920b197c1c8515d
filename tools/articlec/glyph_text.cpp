#include "tools/articlec/glyph_text.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace morva::articlec {

namespace {

// The characters above ASCII that the font holds, with their CP437 codes. The codes
// 01h and 02h are the font's empty and filled square frames.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 25> kWideCharacters{{
    {U'□', 0x01}, {U'■', 0x02}, {U'↑', 0x18}, {U'↓', 0x19}, {U'→', 0x1A},
    {U'←', 0x1B}, {U'Ä', 0x8E}, {U'Å', 0x8F}, {U'Ö', 0x99}, {U'ß', 0xE1},
    {U'å', 0x86}, {U'ä', 0x84}, {U'ö', 0x94}, {U'²', 0xFD}, {U'ⁿ', 0xFC},
    {U'½', 0xAB}, {U'¼', 0xAC}, {U'█', 0xDB}, {U'░', 0xB0}, {U'╔', 0xC9},
    {U'╗', 0xBB}, {U'╚', 0xC8}, {U'╝', 0xBC}, {U'║', 0xBA}, {U'═', 0xCD},
}};

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kLastPrintable = 0x7E;

} // namespace

DecodedLine DecodeUtf8(std::string_view bytes) {
    DecodedLine out;
    std::size_t i = 0;
    int column = 1;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        char32_t cp = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1Fu, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0Fu, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07u, least = 0x10000;
        } else {
            out.badColumn = column;
            return out;
        }
        if (i + static_cast<std::size_t>(extra) >= bytes.size() && extra > 0) { // cut short
            out.badColumn = column;
            return out;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                out.badColumn = column;
                return out;
            }
            cp = (cp << 6) | (next & 0x3Fu);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.badColumn = column;
            return out;
        }
        out.chars.push_back({cp, column});
        i += static_cast<std::size_t>(extra) + 1;
        ++column;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    auto put = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

std::optional<std::uint8_t> Cp437FromUnicode(char32_t cp) {
    if (cp >= kFirstPrintable && cp <= kLastPrintable) return static_cast<std::uint8_t>(cp);
    for (const auto& [unicode, code] : kWideCharacters)
        if (unicode == cp) return code;
    return std::nullopt;
}

std::optional<char32_t> UnicodeFromCp437(std::uint8_t code) {
    if (code >= kFirstPrintable && code <= kLastPrintable) return code;
    for (const auto& [unicode, wide] : kWideCharacters)
        if (wide == code) return unicode;
    return std::nullopt;
}

std::string_view ReplacementHint(char32_t cp) {
    switch (cp) {
    case U'"': case U'“': case U'”': case U'„': case U'`': case U'‘': case U'’': case U'´':
        return "use ' instead";
    case U'\t': return "tabs are not allowed: use spaces";
    case U'\r': return "CR line ends are not allowed: save the file with LF line ends";
    case U'–': case U'—': return "use - instead";
    case U'…': return "use ... instead";
    case U'é': case U'è': case U'ê': case U'ü': case U'ë': case U'á': case U'à': case U'ó':
    case U'ø': case U'æ': case U'É': case U'Ü': case U'Ø': case U'Æ':
        return "the only accented letters are å ä ö Å Ä Ö: write the letter without its accent";
    case 0xFEFF: return "a byte-order mark: save the file as UTF-8 without BOM";
    case 0xA0: return "a no-break space: use a plain space";
    default: return "";
    }
}

GlyphLookup::GlyphLookup(CharTable table) {
    std::copy(table.begin(), table.end(), table_.begin());
    glyphOf_.fill(-1);
    for (std::size_t g = table.size(); g-- > 0;) glyphOf_[table[g]] = static_cast<std::int16_t>(g);
}

std::optional<std::uint8_t> GlyphLookup::GlyphOf(std::uint8_t code) const {
    if (glyphOf_[code] < 0) return std::nullopt;
    return static_cast<std::uint8_t>(glyphOf_[code]);
}

std::string GlyphLookup::Duplicate() const {
    for (std::size_t g = 0; g < table_.size(); ++g) {
        const auto first = glyphOf_[table_[g]];
        if (static_cast<std::size_t>(first) != g) {
            char text[96];
            std::snprintf(text, sizeof text, "code 0x%02X is held by glyph %d and glyph %zu", table_[g],
                          first, g);
            return text;
        }
    }
    return "";
}

std::string CodePointName(char32_t cp) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

} // namespace morva::articlec
