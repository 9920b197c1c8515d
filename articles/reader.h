#pragma once
// The article reader with its smooth scroller.
#include <cstdint>

#include "articles/article_choice.h"
#include "articles/reader_state.h"
#include "platform/pc/pc.h"
#include "screen/screen_state.h"

namespace morva {

// Opens the chosen article and reads it until Esc or the key left of 1.
void ShowArticle(Pc& pc, ScreenState& screen, const ArticleChoice& choice, ReaderState& reader);

// Acts on one key by its scan code alone; false when the reader is to be left.
bool ActOnReaderKey(Pc& pc, ScreenState& screen, ReaderState& reader, std::uint8_t scan);

// Continuous scrolls, line after line, until the article's edge or a key; the caller
// has already moved TopLine by one. A key that stops a scroll is discarded with every
// other waiting key.
void ScrollUp(Pc& pc, ScreenState& screen, ReaderState& reader);
void ScrollDown(Pc& pc, ScreenState& screen, ReaderState& reader);

} // namespace morva
