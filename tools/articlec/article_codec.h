#pragma once
// One article between its UTF-8 source and its slot in the data file: lines of
// glyph indices each ended by 255, the article by 254, zeros to the slot's end.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "articles/article_directory.h"
#include "screen/text_window.h"
#include "tools/articlec/glyph_text.h"

namespace morva::articlec {

// A problem in a source or a data file. line and column count from 1; 0 = not known.
struct Diagnostic {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;
    // "file:line:column: message", leaving out what is not known.
    std::string Text() const;
};

struct EncodedArticle {
    std::vector<std::uint8_t> slot; // exactly the entry's length
    std::size_t used = 0;           // bytes up to and including the 254
};

// Encodes a source for its directory entry. On any problem adds a diagnostic for each
// one found and gives nothing.
std::optional<EncodedArticle> EncodeArticle(std::string_view fileName, std::string_view source,
                                            const ArticleEntry& entry, const GlyphLookup& glyphs,
                                            std::vector<Diagnostic>& problems);

// Decodes an article's slot back into UTF-8 text, one LF-ended line per article line.
// On a slot that breaks the format adds a diagnostic and gives nothing.
std::optional<std::string> DecodeArticle(std::string_view name, std::span<const std::uint8_t> slot,
                                         const GlyphLookup& glyphs,
                                         std::vector<Diagnostic>& problems);

} // namespace morva::articlec
