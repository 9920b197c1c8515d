#pragma once
// The whole data file: the 22 sources compiled into their directory slots, and a
// data file taken apart into its 22 texts.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/articlec/article_codec.h"

namespace morva::articlec {

// No article source may be larger: the largest slot is a few kilobytes, and a
// source's UTF-8 and its comments take a few times that at most.
inline constexpr std::size_t kMostSourceBytes = 1024 * 1024;

// The source file of each directory entry, in directory order.
extern const std::array<std::string_view, kArticleCount> kArticleSourceNames;

struct SlotUse {
    std::string_view name;
    std::size_t used = 0;
    std::size_t length = 0;
};

struct CompiledDataFile {
    std::vector<std::uint8_t> bytes; // kDataFileSize bytes
    std::vector<SlotUse> use;        // one per article
};

// The sources are read by name from folder. Gives nothing when any source is missing
// or breaks the format; problems then holds every one found.
std::optional<CompiledDataFile> CompileDataFile(const std::filesystem::path& folder,
                                                const GlyphLookup& glyphs,
                                                std::vector<Diagnostic>& problems);

// Checks one source against the directory entry its file name belongs to.
std::optional<SlotUse> CheckSource(const std::filesystem::path& path, const GlyphLookup& glyphs,
                                   std::vector<Diagnostic>& problems);

// The texts of a data file's 22 articles, in directory order.
std::optional<std::vector<std::string>> DecodeDataFile(std::string_view name,
                                                       std::span<const std::uint8_t> bytes,
                                                       const GlyphLookup& glyphs,
                                                       std::vector<Diagnostic>& problems);

// The problem with a character table that cannot serve (a code held twice, as in
// an all-zero table), or empty.
std::string CharTableProblem(const GlyphLookup& glyphs);

} // namespace morva::articlec
