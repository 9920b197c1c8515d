// Every fault in a score is named with its line and column; the tool then writes
// nothing at all.
#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "tests/support/test_files.h"
#include "tools/modc/score_parser.h"

namespace morva::modc {
namespace {

// Lines 1..4 of every case; each case adds its own lines from line 5 on.
constexpr const char* kPrelude = R"(title "faults"
instrument 1 "one"
  length 64
pattern 0
)";

struct Refusal {
    const char* what;
    const char* rest;
    int line;
    int column;
    const char* message; // a part of the message
    int mostInstruments = kMostInstruments;
};

// Names the case in test listings and failures.
void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.what;
}

// Needs no set-up of its own; the parameter makes each Refusal a test that passes or fails by
// itself.
class ModcRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(ModcRefuses, NamesLineColumnAndFault) {
    const Refusal& r = GetParam();
    const auto parsed = ParseScore(std::string(kPrelude) + r.rest, r.mostInstruments);
    // The result holds either a score or an error, and get_if gives null for a score. The
    // assertion must therefore stop the test before the error is read.
    const auto* error = std::get_if<ScoreError>(&parsed);
    ASSERT_NE(error, nullptr) << "accepted: " << r.what;
    EXPECT_EQ(error->line, r.line) << error->message;
    EXPECT_EQ(error->column, r.column) << error->message;
    EXPECT_NE(error->message.find(r.message), std::string::npos) << error->message;
}

INSTANTIATE_TEST_SUITE_P(
    Scores, ModcRefuses,
    ::testing::Values(
        Refusal{"unknown note", "  00 | H-2 01 .. ... | | |\norder 0\n", 5, 8,
                "unknown note 'H-2'"},
        Refusal{"note above B-3", "  00 | | C-4 01 .. ... | |\norder 0\n", 5, 10,
                "unknown note 'C-4'"},
        Refusal{"volume effect over 40h", "  00 | --- .. .. C41 | | |\norder 0\n", 5, 18,
                "out of range"},
        Refusal{"pattern break past row 63", "  00 | --- .. .. D64 | | |\norder 0\n", 5, 18,
                "out of range"},
        Refusal{"pattern break not decimal", "  00 | --- .. .. D1A | | |\norder 0\n", 5, 18,
                "out of range"},
        Refusal{"speed 0", "  00 | --- .. .. F00 | | |\norder 0\n", 5, 18, "out of range"},
        Refusal{"slide both ways", "  00 | --- .. .. A11 | | |\norder 0\n", 5, 18, "out of range"},
        Refusal{"effect not hex", "  00 | --- .. .. 4G1 | | |\norder 0\n", 5, 18,
                "three hex digits"},
        Refusal{"volume over 64", "  00 | --- .. 65 ... | | |\norder 0\n", 5, 15, "volume"},
        Refusal{"volume and effect", "  00 | C-2 01 40 A01 | | |\norder 0\n", 5, 18, "not both"},
        Refusal{"row 64", "  63 | | | |\n  64 | | | |\norder 0\n", 6, 3, "more than 64 rows"},
        Refusal{"rows out of order", "  10 | | | |\n  09 | | | |\norder 0\n", 6, 3, "rising order"},
        Refusal{"three channels", "  00 | | |\norder 0\n", 5, 11, "4 channels"},
        Refusal{"row outside a pattern", "order 0\n  00 | | | |\n", 6, 3, "outside any pattern"},
        Refusal{"32nd instrument", "instrument 32 \"x\"\norder 0\n", 5, 12,
                "more than 31 instruments"},
        Refusal{"instrument 0", "instrument 0 \"x\"\norder 0\n", 5, 12, "there is no instrument 0"},
        Refusal{"instrument not a number", "instrument one \"x\"\norder 0\n", 5, 12,
                "'one' is no instrument number (1 to 31)"},
        Refusal{"16th instrument in the old layout", "instrument 16 \"x\"\norder 0\n", 5, 12,
                "more than 15 instruments", kOldLayoutInstruments},
        Refusal{"sample too long", "instrument 2 \"x\"\n  length 131072\norder 0\n", 6, 10,
                "sample too long"},
        Refusal{"odd sample length", "instrument 2 \"x\"\n  length 99\norder 0\n", 6, 10, "even"},
        Refusal{"unknown wave", "instrument 2 \"x\"\n  wave organ\norder 0\n", 6, 8,
                "unknown wave"},
        Refusal{"unknown setting", "instrument 2 \"x\"\n  colour red\norder 0\n", 6, 3,
                "unknown instrument setting"},
        Refusal{"instrument twice", "instrument 1 \"x\"\norder 0\n", 5, 12, "defined twice"},
        Refusal{"name without quotes", "instrument 2 bass\norder 0\n", 5, 14, "in quotes"},
        Refusal{"unclosed quote", "instrument 2 \"bass\norder 0\n", 5, 14, "closing quote"},
        Refusal{"name too long", "instrument 2 \"a name of twenty-three!\"\norder 0\n", 5, 14,
                "at most 22"},
        Refusal{"unknown instrument in a cell", "  00 | | | | C-2 05 .. ...\norder 0\n", 5, 18,
                "unknown instrument 5"},
        Refusal{"order names a missing pattern", "order 0\norder 0 7\n", 6, 9, "pattern 7"},
        Refusal{"jump past the order list", "  00 | --- .. .. B02 | | |\norder 0 0\n", 5, 18,
                "past the end"},
        Refusal{"copy of an undefined pattern", "pattern 1 from 5\norder 0\n", 5, 16,
                "not defined yet"},
        Refusal{"no order list", "  00 | | | |\n", 6, 1, "no order list"},
        Refusal{"unknown statement", "tempo 125\norder 0\n", 5, 1, "unknown statement"}),
    [](const ::testing::TestParamInfo<Refusal>& param) {
        // Test names may hold only letters, digits and underscores, so "note above B-3" becomes
        // note_above_B_3. The descriptions must still differ after this, as names within a suite
        // have to be unique.
        std::string name = param.param.what;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can have.
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Runs the real tool on a bad score: it names the score's file, line and column
// on stderr and leaves no module behind.
TEST(ModcTool, BadScoreWritesNothing) {
    const testing::TempFolder folder("modc-refusal");
    const auto score = folder / "bad.score";
    const auto module = folder / "bad.mod";
    const auto messages = folder / "messages.txt";
    // A module left by an earlier run would make the check for no output fail, so it is removed
    // first.
    std::filesystem::remove(module);
    std::ofstream(score) << kPrelude << "  00 | H-2 01 .. ... | | |\norder 0\n";
    const std::string command = std::string(MODC_PROGRAM) + " " + score.string() + " " +
                                module.string() + " 2> " + messages.string();
    // Any status other than 0 counts as a refusal here; the message checked below shows that it
    // was for the right reason.
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(module));
    const std::string text = testing::ReadFile(messages);
    // The position is looked for together with the score's path, so the test also proves that the
    // tool puts the file name in front of the parser's line and column.
    EXPECT_NE(text.find(score.string() + ":5:8: error: unknown note 'H-2'"), std::string::npos)
        << text;
}

} // namespace
} // namespace morva::modc
