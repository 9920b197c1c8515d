#pragma once
// The characters the built-in font holds, as Unicode and as their CP437 codes.
#include <cstdint>
#include <optional>

namespace morva::tools {

// The CP437 code of a Unicode character the font can draw; nothing otherwise.
std::optional<std::uint8_t> Cp437FromUnicode(char32_t codePoint);

// The Unicode character of a CP437 code the font can draw; nothing otherwise.
std::optional<char32_t> UnicodeFromCp437(std::uint8_t code);

} // namespace morva::tools
