// The article sources are spell-checked with aspell against English and the
// magazine's own word lists; a word that is neither fails the suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/spelling/spell_checker.h"
#include "tests/support/test_files.h"

namespace morva::spelling {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ReadLines(const fs::path& file) {
    return testing::SplitLines(testing::ReadFile(file));
}

TEST(StripForSpelling, BlanksWhatIsNotProseAndKeepsColumns) {
    struct Case {
        std::string line, stripped;
    };
    const std::vector<Case> cases = {
        {"╔═══╗", "     "},
        {"║  HELP  ║", "   HELP   "},
        {"a 386SX, a 286 and the 15th", "a        a     and the     "},
        {"Top 10:s", "Top    s"},
        {"Pixie's 'Logic Box'", "Pixie's 'Logic Box'"},
        {"Göteborg (Sweden)", "Göteborg  Sweden "},
        {"x² + y² > 4", "x    y     "},
        {"█░ zr := zr*zr-zi*zi;", "   zr    zr zr zi zi "},
        {"Buy'n'Sell_", "Buy'n'Sell "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripForSpelling(c.line), c.stripped) << c.line;
}

TEST(ReadWordList, TakesOneWordALineAndReportsTheRest) {
    const testing::TempFolder folder("spelling-list");
    const auto file = folder / "words-x.txt";
    std::ofstream(file) << "# handles\nMorva\n\nGöteborg\ntwo words\nBuy'n'Sell\n";
    WordList list;
    ReadWordList(file, list);
    EXPECT_EQ(list.words, (std::vector<std::string>{"Morva", "Göteborg", "Buy'n'Sell"}));
    ASSERT_EQ(list.problems.size(), 1u);
    EXPECT_NE(list.problems[0].find("words-x.txt:5:"), std::string::npos) << list.problems[0];
}

TEST(FindUnknownWords, FindsTheMisspeltWordAndAcceptsListedOnes) {
    const testing::TempFolder folder("spelling-fixture");
    const std::vector<std::string> lines = {
        "╔═══════════════════════════╗",
        "║ Morva is grate, teh best  ║",
        "",
        "Göteborg 386SX Kvarts",
    };
    const auto result = FindUnknownWords(MORVA_ASPELL, lines, {"Morva", "Göteborg"}, folder.path);
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.unknown.size(), 2u);
    EXPECT_EQ(result.unknown[0].word, "teh");
    EXPECT_EQ(result.unknown[0].line, 2);
    EXPECT_EQ(result.unknown[0].column, 19);
    EXPECT_EQ(result.unknown[1].word, "Kvarts");
    EXPECT_EQ(result.unknown[1].line, 4);
    EXPECT_EQ(result.unknown[1].column, 16);
}

TEST(ArticleSpelling, EveryArticleUsesOnlyEnglishAndListedWords) {
    const fs::path articles = MORVA_ARTICLES_DIR;
    std::vector<fs::path> sources;
    WordList accepted;
    const std::regex source(R"([0-9][0-9]-.*\.txt)"), wordList(R"(words-.*\.txt)");
    for (const auto& entry : fs::directory_iterator(articles)) {
        const auto name = entry.path().filename().string();
        if (std::regex_match(name, source)) sources.push_back(entry.path());
        if (std::regex_match(name, wordList)) ReadWordList(entry.path(), accepted);
    }
    std::sort(sources.begin(), sources.end());
    ASSERT_FALSE(sources.empty()) << "no article sources in " << articles;
    for (const auto& problem : accepted.problems)
        ADD_FAILURE() << problem;

    const testing::TempFolder folder("spelling-articles");
    for (const auto& file : sources) {
        const auto result =
            FindUnknownWords(MORVA_ASPELL, ReadLines(file), accepted.words, folder.path);
        ASSERT_EQ(result.error, "") << file;
        std::string report;
        for (const auto& unknown : result.unknown) {
            report += "\n  " + file.filename().string() + ":" + std::to_string(unknown.line) + ":" +
                      std::to_string(unknown.column) + ": " + unknown.word;
        }
        EXPECT_TRUE(result.unknown.empty())
            << "unknown words (fix them, or add them to a words-*.txt list):" << report;
    }
}

} // namespace
} // namespace morva::spelling
