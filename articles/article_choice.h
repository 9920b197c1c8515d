#pragma once
// The article to open, as the one who chose it hands it over.
#include <cstdint>
#include <optional>
#include <span>

#include "articles/article_directory.h"

namespace morva {

struct ArticleChoice {
    std::span<const std::uint8_t> title; // glyphs for the header line
    std::optional<ArticleEntry> entry;   // nothing: the reader shows an empty article
};

} // namespace morva
