#pragma once
// Reading the table of contents from its UTF-8 source: the page's layout rules are
// checked and the entry table is derived from where the titles stand.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "articles/article_directory.h"
#include "menu/menu_block.h"
#include "screen/text_window.h"

namespace morva::menuc {

// A problem in the source: 1-based line and character column.
struct Problem {
    int line = 0;
    int column = 0;
    std::string what;
    std::string Text(std::string_view file) const;
};

struct CompiledMenuPage {
    std::array<std::uint8_t, kMenuBlockSize> block{};       // CP437, then FF 00 00 FE
    std::array<std::int16_t, kMenuEntryWords> entryTable{}; // left, right word per row
};

// The page, or nothing with the first problem found.
std::optional<CompiledMenuPage> CompileMenuPage(std::string_view utf8, Problem& problem);

// The C++ source that holds the compiled page.
std::string MenuPageSource(const CompiledMenuPage& page, std::string_view from);

} // namespace morva::menuc
