/*
 * Converts between UTF-8 bytes and code points, and names code points for messages. Decoding takes
 * one sequence at a time and stops at the first malformed one, keeping the characters before it.
 */
#include "tools/common/utf8.h"

#include <cstdio>

namespace morva::tools {
namespace {

// One sequence starting at bytes[at], or nothing when it is malformed.
std::optional<char32_t> DecodeOne(std::string_view bytes, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    int extra = 0;
    char32_t cp = 0;
    char32_t least = 0; // the smallest value of a sequence this long: below it is overlong
    if (lead < 0x80) {
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07u, least = 0x10000;
    } else {
        return std::nullopt;
    }
    // The last continuation byte sits at at + extra and must exist: a three-byte lead at offset 4
    // needs at least 7 bytes.
    if (at + static_cast<std::size_t>(extra) >= bytes.size() && extra > 0)
        return std::nullopt; // cut short
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six low bits: E2 82 AC gives 2, then 82h, then 20ACh.
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // The bit patterns alone would let C0 80 through as 0; being below 80h, it is refused here as
    // overlong.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    // Set only on success, so the caller may advance by length only when a code point came back.
    length = static_cast<std::size_t>(extra) + 1;
    return cp;
}

} // namespace

Utf8Text DecodeUtf8(std::string_view bytes) {
    Utf8Text out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t length = 0;
        const auto cp = DecodeOne(bytes, i, length);
        if (!cp) {
            out.badByte = i;
            return out;
        }
        out.codePoints.push_back(*cp);
        i += length;
    }
    return out;
}

// Picks the shortest form that holds the value and puts the high bits first: U+00E5 becomes C3 A5.
// The value itself is not checked.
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

std::string CodePointName(char32_t cp) {
    char text[16];
    // Four digits are a minimum, so U+1F600 keeps all five.
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

} // namespace morva::tools
