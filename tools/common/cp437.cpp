#include "tools/common/cp437.h"

#include <array>
#include <string_view>
#include <utility>

namespace morva::tools {
namespace {

// The characters outside printable ASCII that the font holds, with their CP437 codes.
// The codes 01h and 02h are the font's empty and filled square frames.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 25> kWideCharacters{{
    {U'□', 0x01}, {U'■', 0x02}, {U'↑', 0x18}, {U'↓', 0x19}, {U'→', 0x1A},
    {U'←', 0x1B}, {U'Ä', 0x8E}, {U'Å', 0x8F}, {U'Ö', 0x99}, {U'ß', 0xE1},
    {U'å', 0x86}, {U'ä', 0x84}, {U'ö', 0x94}, {U'²', 0xFD}, {U'ⁿ', 0xFC},
    {U'½', 0xAB}, {U'¼', 0xAC}, {U'█', 0xDB}, {U'░', 0xB0}, {U'╔', 0xC9},
    {U'╗', 0xBB}, {U'╚', 0xC8}, {U'╝', 0xBC}, {U'║', 0xBA}, {U'═', 0xCD},
}};

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kLastPrintable = 0x7E;

// Printable ASCII the font lacks: the double quote, the grave accent, ^ and ~.
constexpr std::u32string_view kMissingAscii = U"\"`^~";

bool IsDrawnAscii(char32_t c) {
    return c >= kFirstPrintable && c <= kLastPrintable &&
           kMissingAscii.find(c) == std::u32string_view::npos;
}

} // namespace

std::optional<std::uint8_t> Cp437FromUnicode(char32_t cp) {
    if (IsDrawnAscii(cp)) return static_cast<std::uint8_t>(cp);
    for (const auto& [unicode, code] : kWideCharacters)
        if (unicode == cp) return code;
    return std::nullopt;
}

std::optional<char32_t> UnicodeFromCp437(std::uint8_t code) {
    if (IsDrawnAscii(code)) return code;
    for (const auto& [unicode, wide] : kWideCharacters)
        if (wide == code) return unicode;
    return std::nullopt;
}

} // namespace morva::tools
