#pragma once
// The built-in directory of the data file: where each of the 22 articles lies in
// MORVA002.DAT, how many bytes it has and how far the reader may scroll in it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "screen/text_window.h"

namespace morva {

struct ArticleEntry {
    std::uint32_t offset = 0;     // the article's first byte in the data file
    std::uint16_t length = 0;     // bytes to read, the final 254 included
    std::int16_t lastTopLine = 0; // the largest TopLine: lastTopLine + kWindowLines lines
};

inline constexpr std::size_t kArticleCount = 22;
// An entry's size in the directory's record layout (a 4-byte offset, then the 2-byte
// length and lastTopLine): the menu's entry words step by it.
inline constexpr std::size_t kArticleEntryBytes = 8;
inline constexpr std::uint32_t kDataFileSize = 50993;
// In the data file an article's lines of glyph indices each end with a line end
// mark; the article's last line end is followed by the article end mark.
inline constexpr std::uint8_t kLineEndMark = 255;
inline constexpr std::uint8_t kArticleEndMark = 254;

extern const std::array<ArticleEntry, kArticleCount> kArticleDirectory;

// The entry named by a byte offset into the directory (0, 8, ..., 168), as the
// menu's entry table stores it; nothing for any other value.
std::optional<ArticleEntry> ArticleEntryAt(std::int32_t directoryOffset);

} // namespace morva
