#pragma once
// UTF-8 as the tools' sources hold it: decoding, encoding and naming code points.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morva::tools {

struct Utf8Text {
    std::vector<char32_t> codePoints;   // every character before the first malformed sequence
    std::optional<std::size_t> badByte; // where that sequence begins, if there is one
};

// Splits UTF-8 into code points. A bad lead or continuation byte, a sequence cut short,
// an overlong form, a surrogate or a value past U+10FFFF stops it.
Utf8Text DecodeUtf8(std::string_view bytes);

void AppendUtf8(std::string& out, char32_t codePoint);

// "U+0022" style name of a code point.
std::string CodePointName(char32_t codePoint);

} // namespace morva::tools
