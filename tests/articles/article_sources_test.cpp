// The magazine's own article sources: they fill the data file as the directory lays it
// out, each slot well used, and their bylines stand beside the title box in one form.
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

// One title box line: the box, then, for an article with a writer, two blanks and "by
// Brisk/Morva" (an interview: "interviewed by Zeal/Morva").
struct TitleLine {
    bool matches = false;
    std::size_t boxWidth = 0;
    std::string credit, writer;
};
TitleLine ParseTitleLine(const std::string& line) {
    static const std::regex title(
        R"(^(║ +[^║]*[^ ║] +║)(?:  (by|interviewed by) ([A-Z][a-z]+)/[A-Z][A-Za-z]+)?$)");
    std::smatch match;
    if (!std::regex_match(line, match, title)) return {};
    return {true, Width(match[1].str()), match[2].str(), match[3].str()};
}

// Every article opens with its title box; a byline stands on the box's middle line, two
// columns after the box, in one form for articles ("by") and one for interviews
// ("interviewed by", the articles whose questions are put as "MORVA:"). No article
// also signs off with its writer's name at its foot.
TEST(ArticleSources, BylinesStandBesideTheTitleBoxInOneForm) {
    int bylines = 0, interviews = 0;
    std::set<std::string> writers;
    std::vector<std::pair<std::string, std::vector<std::string>>> sources;
    for (const auto name : kArticleSourceNames) {
        auto lines = ReadLines(kArticles / std::string(name));
        ASSERT_GT(lines.size(), 3u) << name;
        const auto title = ParseTitleLine(lines[1]);
        EXPECT_TRUE(title.matches) << name << ": " << lines[1];
        EXPECT_EQ(Width(lines[0]), title.boxWidth) << name << ": the box's top and middle differ";
        EXPECT_EQ(lines[0].rfind("╔", 0), 0u) << name << ": " << lines[0];
        bool isInterview = false;
        for (const auto& line : lines)
            isInterview = isInterview || line.rfind("MORVA: ", 0) == 0;
        if (!title.writer.empty()) {
            ++bylines;
            writers.insert(title.writer);
            EXPECT_EQ(title.credit, isInterview ? "interviewed by" : "by")
                << name << ": " << lines[1];
        }
        interviews += isInterview && !title.writer.empty();
        sources.emplace_back(std::string(name), std::move(lines));
    }
    EXPECT_GE(bylines, 15) << "the bylines were not found";
    EXPECT_GE(interviews, 2) << "the interviews were not found";

    std::string handles;
    for (const auto& writer : writers)
        handles += (handles.empty() ? "" : "|") + writer;
    const std::regex signature("^ *(" + handles + R"()(/[A-Za-z]+)?(, [A-Z][a-z]+ [0-9]{4})? *$)");
    for (const auto& [name, lines] : sources) {
        std::size_t closing = lines.size() - 1;
        while (closing > 3 && lines[closing].find_first_not_of(' ') == std::string::npos)
            --closing;
        EXPECT_FALSE(std::regex_match(lines[closing], signature))
            << name << " is signed at its foot as well: " << lines[closing];
    }
}

} // namespace
} // namespace morva
