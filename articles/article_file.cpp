#include "articles/article_file.h"

#include <algorithm>
#include <array>

#include "screen/glyph_lines.h"

namespace morva {

std::size_t ExpandArticle(std::span<const std::uint8_t> raw, std::span<std::uint8_t> lines) {
    std::size_t p = 0;
    std::size_t lineCount = 0;
    while (p < raw.size() && (lineCount + 1) * kLineGlyphs <= lines.size()) {
        const auto line = lines.subspan(lineCount * kLineGlyphs, kLineGlyphs);
        std::size_t q = 0;
        while (p < raw.size() && raw[p] != kLineEndMark) {
            if (q < kLineGlyphs) line[q++] = raw[p];
            ++p;
        }
        std::fill(line.begin() + static_cast<std::ptrdiff_t>(q), line.end(), std::uint8_t{0});
        ++lineCount;
        if (p >= raw.size()) break; // cut off before its line end
        ++p;                        // the 255
        if (p < raw.size() && raw[p] == kArticleEndMark) break;
    }
    return lineCount;
}

std::span<const std::uint8_t> ArticleLine(const ReaderState& reader, std::size_t n) {
    static constexpr std::array<std::uint8_t, kLineGlyphs> kBlankLine{};
    if ((n + 1) * kLineGlyphs > reader.articleLines.size()) return kBlankLine;
    return reader.articleLines.subspan(n * kLineGlyphs, kLineGlyphs);
}

void LoadArticle(Pc& pc, ScreenState& screen, const ArticleChoice& choice, ReaderState& reader) {
    reader.topLine = 0;
    DrawHeaderLine(pc, screen, choice.title);

    std::fill(reader.articleLines.begin(), reader.articleLines.end(), std::uint8_t{0});
    const auto& entry = choice.entry;
    if (!entry) { // the menu never opens a cell without an entry; show nothing then
        reader.lastTopLine = 0;
        return;
    }
    reader.lastTopLine =
        static_cast<std::uint16_t>(std::clamp<int>(entry->lastTopLine, 0, kMaxLastTopLine));
    pc.SeekFromStart(reader.dataFile, entry->offset);
    const auto wanted = std::min<std::size_t>(entry->length, reader.rawArticleBuffer.size());
    const auto got = pc.ReadBytes(reader.dataFile, reader.rawArticleBuffer.first(wanted));
    ExpandArticle(reader.rawArticleBuffer.first(std::min(got, wanted)), reader.articleLines);
}

} // namespace morva
