#pragma once
// The characters a menu page may hold, from UTF-8 to their CP437 codes.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace morva::menuc {

// The CP437 code of a Unicode character the font can draw; nothing otherwise.
std::optional<std::uint8_t> Cp437ForCodePoint(char32_t c);

// Splits UTF-8 into code points; on a bad sequence gives nothing and the byte index.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text, std::size_t& badAt);

} // namespace morva::menuc
