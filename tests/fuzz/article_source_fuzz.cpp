// articlec's article source parser over arbitrary text: the first byte picks the
// directory entry the source is compiled for; an article it takes is decoded back.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "screen/font_data.h"
#include "tools/articlec/article_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace morva;
    if (size == 0) return 0;
    const articlec::GlyphLookup glyphs{articlec::CharTable(kCharTable)};
    const auto& entry = kArticleDirectory[data[0] % kArticleCount];
    const std::string_view source(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<articlec::Diagnostic> problems;
    const auto article = articlec::EncodeArticle("fuzz.txt", source, entry, glyphs, problems);
    if (article) (void)articlec::DecodeArticle("fuzz", article->slot, glyphs, problems);
    for (const auto& problem : problems)
        (void)problem.Text();
    return 0;
}
