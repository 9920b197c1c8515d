#include "tools/articlec/data_file.h"

#include <algorithm>

#include "platform/files/file_access.h"

namespace morva::articlec {

const std::array<std::string_view, kArticleCount> kArticleSourceNames{
    "00-help.txt",
    "01-how-to-vote.txt",
    "02-editorial.txt",
    "03-top-10s.txt",
    "04-subscribe-for-morva.txt",
    "05-the-people-behind-morva.txt",
    "06-skarn-lumino.txt",
    "07-ola-brannby.txt",
    "08-fractals-part-ii-julia.txt",
    "09-logic-box-2.txt",
    "10-solutions-to-logic-box-1.txt",
    "11-how-to-advertise.txt",
    "12-demogroups.txt",
    "13-buy-n-sell.txt",
    "14-want-to-write-an-article.txt",
    "15-boards.txt",
    "16-whats-ndra.txt",
    "17-demos-and-the-80286.txt",
    "18-pc-and-amiga-demos.txt",
    "19-latest-scene-news-1993.txt",
    "20-demoscene.txt",
    "21-glasswing-oxydo.txt",
};

std::optional<CompiledDataFile> CompileDataFile(const std::filesystem::path& folder,
                                                const GlyphLookup& glyphs,
                                                std::vector<Diagnostic>& problems) {
    const auto before = problems.size();
    CompiledDataFile out;
    out.bytes.assign(kDataFileSize, 0);
    for (std::size_t i = 0; i < kArticleCount; ++i) {
        const auto& entry = kArticleDirectory[i];
        const auto path = folder / kArticleSourceNames[i];
        std::string error;
        const auto source = ReadWholeFile(path, kMostSourceBytes, error);
        if (!source) {
            problems.push_back({path.string(), 0, 0, error});
            continue;
        }
        const auto article = EncodeArticle(path.string(), *source, entry, glyphs, problems);
        if (!article) continue;
        std::copy(article->slot.begin(), article->slot.end(), out.bytes.begin() + entry.offset);
        out.use.push_back({kArticleSourceNames[i], article->used, entry.length});
    }
    if (problems.size() != before) return std::nullopt;
    return out;
}

std::optional<SlotUse> CheckSource(const std::filesystem::path& path, const GlyphLookup& glyphs,
                                   std::vector<Diagnostic>& problems) {
    const auto name = path.filename().string();
    const auto known = std::find(kArticleSourceNames.begin(), kArticleSourceNames.end(), name);
    if (known == kArticleSourceNames.end()) {
        problems.push_back(
            {path.string(), 0, 0, "is not the name of an article source (00-help.txt ...)"});
        return std::nullopt;
    }
    const auto& entry =
        kArticleDirectory[static_cast<std::size_t>(known - kArticleSourceNames.begin())];
    std::string error;
    const auto source = ReadWholeFile(path, kMostSourceBytes, error);
    if (!source) {
        problems.push_back({path.string(), 0, 0, error});
        return std::nullopt;
    }
    const auto article = EncodeArticle(path.string(), *source, entry, glyphs, problems);
    if (!article) return std::nullopt;
    return SlotUse{*known, article->used, entry.length};
}

std::optional<std::vector<std::string>> DecodeDataFile(std::string_view name,
                                                       std::span<const std::uint8_t> bytes,
                                                       const GlyphLookup& glyphs,
                                                       std::vector<Diagnostic>& problems) {
    if (bytes.size() != kDataFileSize) {
        problems.push_back({std::string(name), 0, 0,
                            "is " + std::to_string(bytes.size()) + " bytes long, a data file is " +
                                std::to_string(kDataFileSize)});
        return std::nullopt;
    }
    const auto before = problems.size();
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < kArticleCount; ++i) {
        const auto& entry = kArticleDirectory[i];
        const auto label = std::string(name) + " article " + std::to_string(i) + " (" +
                           std::string(kArticleSourceNames[i]) + ")";
        auto text =
            DecodeArticle(label, bytes.subspan(entry.offset, entry.length), glyphs, problems);
        texts.push_back(text ? std::move(*text) : std::string());
    }
    if (problems.size() != before) return std::nullopt;
    return texts;
}

std::string CharTableProblem(const GlyphLookup& glyphs) {
    const auto duplicate = glyphs.Duplicate();
    if (duplicate.empty()) return "";
    return "the font's character table cannot serve: " + duplicate;
}

} // namespace morva::articlec
