// The font's characters as Unicode and as CP437 codes.
#include "tools/menuc/cp437_text.h"

#include <array>
#include <utility>

namespace morva::menuc {
namespace {

// The characters outside printable ASCII that the font holds.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 25> kSpecial = {{
    {U'Å', 0x8F}, {U'Ä', 0x8E}, {U'Ö', 0x99}, {U'ß', 0xE1}, {U'å', 0x86},
    {U'ä', 0x84}, {U'ö', 0x94}, {U'□', 0x01}, {U'■', 0x02}, {U'↑', 0x18},
    {U'↓', 0x19}, {U'→', 0x1A}, {U'←', 0x1B}, {U'²', 0xFD}, {U'ⁿ', 0xFC},
    {U'½', 0xAB}, {U'¼', 0xAC}, {U'█', 0xDB}, {U'░', 0xB0}, {U'╔', 0xC9},
    {U'╗', 0xBB}, {U'╚', 0xC8}, {U'╝', 0xBC}, {U'║', 0xBA}, {U'═', 0xCD},
}};

// Printable ASCII the font lacks: the double quote, the grave accent, ^ and ~.
constexpr std::u32string_view kMissingAscii = U"\"`^~";

} // namespace

// In the printable ASCII range the CP437 code equals the code point, so a cast is enough once the
// four missing characters are refused. Anything else, control characters included, must stand in
// kSpecial.
std::optional<std::uint8_t> Cp437ForCodePoint(char32_t c) {
    if (c >= U' ' && c <= U'~') {
        if (kMissingAscii.find(c) != std::u32string_view::npos) return std::nullopt;
        return static_cast<std::uint8_t>(c);
    }
    for (const auto& [unicode, code] : kSpecial)
        if (unicode == c) return code;
    return std::nullopt;
}

// The lead byte tells how many continuation bytes follow and supplies the top bits. On failure
// badAt is the index of the lead byte, even when a later byte is the wrong one; on success it is
// left untouched.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text, std::size_t& badAt) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) c = lead;
        else if ((lead & 0xE0) == 0xC0) { extra = 1; c = lead & 0x1F; }
        else if ((lead & 0xF0) == 0xE0) { extra = 2; c = lead & 0x0F; }
        else if ((lead & 0xF8) == 0xF0) { extra = 3; c = lead & 0x07; }
        else { badAt = i; return std::nullopt; }
        // Keeps the reads below inside the text: a three-byte lead at index 5 of a 7-byte text
        // needs index 7 and is refused.
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            badAt = i;
            return std::nullopt;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) { badAt = i; return std::nullopt; }
            // Each continuation byte adds six low bits: C3 85 gives 3, then 3 * 64 + 5 = 0xC5,
            // which is 'Å'.
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace morva::menuc
