// The exit-code tables: each program's codes unique, --help's section wrapped to a
// terminal, and the README's tables saying the same.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/exit_codes.h"
#include "tests/support/test_files.h"

namespace morva {
namespace {

using Rows = std::vector<std::pair<int, std::string>>;

Rows RowsOf(std::span<const ExitCodeRow> table) {
    Rows rows;
    for (const ExitCodeRow& row : table)
        rows.emplace_back(row.code, std::string(row.meaning));
    return rows;
}

// The "| Code | Meaning |" table that follows the first line starting with `after`,
// its code markup taken out.
Rows ReadmeTable(const std::string& after) {
    std::ifstream file(MORVA_README);
    std::stringstream text;
    text << file.rdbuf();
    const auto lines = testing::SplitLines(text.str());
    std::size_t i = 0;
    while (i < lines.size() && !lines[i].starts_with(after))
        ++i;
    while (i < lines.size() && lines[i] != "| Code | Meaning |")
        ++i;
    Rows rows;
    for (i += 2; i < lines.size() && lines[i].starts_with("| "); ++i) {
        const std::string& line = lines[i];
        const std::size_t bar = line.find(" | ");
        std::string meaning = line.substr(bar + 3, line.size() - bar - 3 - 2);
        std::erase(meaning, '`');
        rows.emplace_back(std::stoi(line.substr(2, bar - 2)), meaning);
    }
    return rows;
}

TEST(ExitCodes, TheReadmeShowsEachProgramsTable) {
    EXPECT_EQ(ReadmeTable("## Exit codes"), RowsOf(kWindowExitCodes));
    // The runner's section lists only its own codes, after "the table above".
    EXPECT_EQ(ReadmeTable("The runner ends with"), RowsOf(kRunnerOwnExitCodes));
}

TEST(ExitCodes, NoProgramGivesOneCodeTwoMeanings) {
    for (const auto& [name, table] :
         {std::pair{"morva2", std::span<const ExitCodeRow>(kWindowExitCodes)},
          std::pair{"morva2-script", std::span<const ExitCodeRow>(kRunnerExitCodes)}}) {
        std::set<int> seen;
        for (const ExitCodeRow& row : table)
            EXPECT_TRUE(seen.insert(row.code).second) << name << " lists " << row.code << " twice";
    }
}

// Each row starts a line with its code; a long meaning goes on in the meaning's
// column, no line passing 78 characters, every word kept in order.
TEST(ExitCodes, TheSectionWrapsEachMeaningUnderItself) {
    const std::string longMeaning =
        "a meaning long enough to need three lines of a terminal, as each of its words has "
        "to stay whole and in order, and none of its lines may pass the width of one";
    const std::vector<ExitCodeRow> table = {{3, "short"}, {64, longMeaning}, {127, "last"}};
    const auto lines = testing::SplitLines(ExitCodeSection(table));
    ASSERT_EQ(lines.size(), 6u) << ExitCodeSection(table);
    EXPECT_EQ(lines[0], "Exit codes:");
    EXPECT_EQ(lines[1], "  3      short");
    EXPECT_EQ(lines[5], "  127    last");
    std::string joined = lines[2].substr(9);
    for (int n = 3; n <= 4; ++n) {
        EXPECT_EQ(lines[n].substr(0, 9), std::string(9, ' ')) << lines[n];
        joined += " " + lines[n].substr(9);
    }
    EXPECT_EQ(lines[2].substr(0, 9), "  64     ");
    EXPECT_EQ(joined, longMeaning);
    for (const auto& shown :
         {std::span<const ExitCodeRow>(kWindowExitCodes),
          std::span<const ExitCodeRow>(kRunnerExitCodes), std::span<const ExitCodeRow>(table)})
        for (const std::string& line : testing::SplitLines(ExitCodeSection(shown)))
            EXPECT_LE(line.size(), 78u) << line;
}

// --help lists a program's codes in ascending order, the host's own among the
// magazine's where their numbers put them.
TEST(ExitCodes, TheSectionListsTheCodesInAscendingOrder) {
    const auto codesListed = [](std::span<const ExitCodeRow> table) {
        std::vector<int> codes;
        for (const std::string& line : testing::SplitLines(ExitCodeSection(table)))
            if (line.size() > 2 && line.starts_with("  ") && line[2] != ' ')
                codes.push_back(std::stoi(line.substr(2)));
        return codes;
    };
    EXPECT_EQ(codesListed(kRunnerExitCodes),
              (std::vector<int>{0, 3, 4, 5, 10, 11, 12, 13, 14, 64, 65}));
    EXPECT_EQ(codesListed(kWindowExitCodes),
              (std::vector<int>{0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 64, 129, 143}));
}

} // namespace
} // namespace morva
