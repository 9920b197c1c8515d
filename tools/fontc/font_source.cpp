#include "tools/fontc/font_source.h"

#include "tools/common/generated_source.h"

namespace morva::fontc {
namespace {

using tools::HexByte;

// A name as it may stand in a line comment: printable, never ending in a backslash.
std::string CommentSafe(const std::string& name) {
    std::string safe;
    for (char c : name)
        safe += (static_cast<unsigned char>(c) < 0x20) ? ' ' : c;
    return "(" + safe + ")";
}

} // namespace

std::string FontSource(const FontFile& font, std::string_view sourceName) {
    std::string out;
    out += "// Generated from " + std::string(sourceName) + " by fontc. Do not edit.\n";
    out += "#include \"screen/font_data.h\"\n\nnamespace morva {\n\n";
    out += "const std::array<std::uint8_t, kGlyphCount * kGlyphRows> kFont{\n";
    for (int g = 0; g < kGlyphCount; ++g) {
        out += "    // glyph " + std::to_string(g) + ", " + HexByte(font.codes[g]) + " " +
               CommentSafe(font.names[g]) + "\n    ";
        for (int r = 0; r < kGlyphRows; ++r) {
            out += HexByte(font.glyphs[static_cast<std::size_t>(g * kGlyphRows + r)]);
            out += (r + 1 < kGlyphRows) ? ", " : ",\n";
        }
    }
    out += "};\n\nconst std::array<std::uint8_t, kGlyphCount> kCharTable{\n";
    tools::AppendArrayRows(out, font.codes, 10, HexByte);
    out += "};\n\n} // namespace morva\n";
    return out;
}

} // namespace morva::fontc
