// The magazine's own article sources: they fill the data file as the directory lays it
// out, each slot well used, and each byline and signature sits at its article's right
// margin.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "articles/article_directory.h"
#include "screen/font_data.h"
#include "tests/support/test_files.h"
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
    return testing::SplitLines(testing::ReadFile(path));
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

// The writer named by a byline: "by Brisk/Morva" or "talked to Zeal/Morva" gives "Brisk"
// or "Zeal"; no byline gives "".
std::string BylineWriter(const std::string& titleLine) {
    static const std::regex byline(R"(║ +(?:by|talked to) ([A-Z][a-z]+)/[A-Za-z]+$)");
    std::smatch match;
    return std::regex_search(titleLine, match, byline) ? match[1].str() : std::string();
}

// Line 2 beside the title box holds the byline ("by ..." or "talked to ..."), and a signed
// article ends with its writer's signature ("Zeal", "Zeal/Morva", "Brisk, June 1993"). Both
// end in the column of the text's widest line: not beyond the text, and no text line beyond
// them. The signature stands on a line of its own, not after the last sentence.
TEST(ArticleSources, BylinesAndSignaturesEndAtTheTextsRightMargin) {
    std::vector<std::pair<std::string, std::vector<std::string>>> sources;
    std::set<std::string> writers;
    for (const auto name : kArticleSourceNames) {
        auto lines = ReadLines(kArticles / std::string(name));
        ASSERT_GT(lines.size(), 3u) << name;
        if (const auto writer = BylineWriter(lines[1]); !writer.empty()) writers.insert(writer);
        sources.emplace_back(std::string(name), std::move(lines));
    }
    ASSERT_GE(writers.size(), 3u) << "the bylines were not found";
    std::string handles;
    for (const auto& writer : writers)
        handles += (handles.empty() ? "" : "|") + writer;
    const std::string signature = "(" + handles + R"()(/[A-Za-z]+)?(, [A-Z][a-z]+ [0-9]{4})? *$)";
    const std::regex endsSigned("(^|[ .!?])" + signature);
    const std::regex signatureAlone("^ *" + signature);

    int bylines = 0, signatures = 0;
    for (const auto& [name, lines] : sources) {
        std::size_t closing = lines.size() - 1;
        while (closing > 3 && lines[closing].find_first_not_of(' ') == std::string::npos)
            --closing;
        const bool isSigned = std::regex_search(lines[closing], endsSigned);
        std::size_t margin = 0;
        for (std::size_t i = 3; i < lines.size(); ++i) {
            if (!(isSigned && i == closing)) margin = std::max(margin, Width(lines[i]));
        }
        if (!BylineWriter(lines[1]).empty()) {
            ++bylines;
            EXPECT_EQ(Width(lines[1]), margin) << name << ": " << lines[1];
        }
        if (isSigned) {
            ++signatures;
            EXPECT_TRUE(std::regex_match(lines[closing], signatureAlone))
                << name << ": the signature runs on from the text: " << lines[closing];
            EXPECT_EQ(Width(lines[closing]), margin) << name << ": " << lines[closing];
        }
    }
    EXPECT_GE(bylines, 10) << "the bylines were not found";
    EXPECT_GE(signatures, 4) << "the signatures were not found";
}

} // namespace
} // namespace morva
