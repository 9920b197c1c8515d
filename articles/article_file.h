#pragma once
// Loading an article: its title into the header line, its bytes from the data file
// into the raw buffer, and their expansion into fixed TextLines.
#include <cstddef>
#include <cstdint>
#include <span>

#include "articles/article_choice.h"
#include "articles/reader_state.h"
#include "platform/pc/pc.h"
#include "screen/screen_state.h"
#include "screen/text_window.h"

namespace morva {

// The whole lines that fit the ArticleLines block (789), so no top line beyond 767
// can be shown.
inline constexpr std::size_t kMaxArticleLines = kArticleBlockBytes / kLineGlyphs;
inline constexpr std::uint16_t kMaxLastTopLine = kMaxArticleLines - kWindowLines;

// Expands the bytes read into whole lines from the start of lines, each completed with
// zeros. Reads no byte past the end of raw and writes no line that does not fit whole.
// A line's glyphs beyond a TextLine's are dropped; bytes cut off before a line end still make
// a line. Gives the number of lines written.
std::size_t ExpandArticle(std::span<const std::uint8_t> raw, std::span<std::uint8_t> lines);

// Article line n of the expanded lines.
std::span<const std::uint8_t> ArticleLine(const ReaderState& reader, std::size_t n);

// Loads the chosen article: header title, TopLine 0, LastTopLine, and ArticleLines;
// every line after the article's end is blank.
void LoadArticle(Pc& pc, ScreenState& screen, const ArticleChoice& choice, ReaderState& reader);

} // namespace morva
