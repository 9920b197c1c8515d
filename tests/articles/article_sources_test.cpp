// The magazine's own article sources: they fill the data file as the directory lays it
// out, each slot well used, and each byline sits at its article's right margin.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "articles/article_directory.h"
#include "screen/font_data.h"
#include "tools/articlec/data_file.h"

namespace morva {
namespace {

using namespace morva::articlec;
namespace fs = std::filesystem;

const fs::path kArticles = MORVA_ARTICLES_DIR;

// Characters, not bytes: the sources are UTF-8.
std::size_t Width(const std::string& line) {
    std::size_t n = 0;
    for (unsigned char ch : line)
        n += (ch & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ArticleSources, FillTheDataFileAndAtLeastNineTenthsOfEverySlot) {
    std::vector<Diagnostic> problems;
    const auto data = CompileDataFile(kArticles, GlyphLookup{kCharTable}, problems);
    ASSERT_TRUE(data) << problems.front().Text();
    EXPECT_EQ(data->bytes.size(), 50993u);
    for (std::size_t a = 0; a < kArticleCount; ++a) {
        const auto& use = data->use[a];
        EXPECT_GE(use.used * 10, use.length * 9)
            << use.name << " uses " << use.used << " of its " << use.length << " bytes";
    }
}

// Line 2 beside the title box holds the byline ("by ..." or "talked to ..."). Its last
// character stands in the column of the text's widest line: not beyond the text, and
// no text line beyond it.
TEST(ArticleSources, BylinesEndAtTheTextsRightMargin) {
    int bylines = 0;
    for (const auto name : kArticleSourceNames) {
        const auto lines = ReadLines(kArticles / std::string(name));
        ASSERT_GT(lines.size(), 3u) << name;
        const auto& title = lines[1];
        if (title.find("║ ") == std::string::npos ||
            (title.find(" by ") == std::string::npos &&
             title.find(" talked to ") == std::string::npos)) {
            continue;
        }
        ++bylines;
        std::size_t margin = 0;
        for (std::size_t i = 3; i < lines.size(); ++i)
            margin = std::max(margin, Width(lines[i]));
        EXPECT_EQ(Width(title), margin) << name << ": " << title;
    }
    EXPECT_GE(bylines, 10) << "the bylines were not found";
}

} // namespace
} // namespace morva
