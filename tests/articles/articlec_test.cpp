// The article compiler: characters to glyphs through the character table, the slots
// of the data file, the round trip through decode, and every refusal with its message.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <fstream>
#include <map>

#include "articles/article_directory.h"
#include "tests/articles/reader_fixture.h"
#include "tools/articlec/data_file.h"

namespace morva {
namespace {

using namespace morva::articlec;
using testing::TempFolder;
namespace fs = std::filesystem;

// The font's character table as the program's font defines it: entry g is the CP437
// code of glyph g.
constexpr std::array<std::uint8_t, 116> kTable = [] {
    std::array<std::uint8_t, 116> t{};
    std::size_t g = 0;
    t[g++] = 0x20;
    for (std::uint8_t c = 0x41; c <= 0x5A; ++c)
        t[g++] = c;
    for (int c : {0x8F, 0x8E, 0x99, 0xE1})
        t[g++] = static_cast<std::uint8_t>(c);
    for (std::uint8_t c = 0x61; c <= 0x7A; ++c)
        t[g++] = c;
    for (int c : {0x86, 0x84, 0x94})
        t[g++] = static_cast<std::uint8_t>(c);
    for (std::uint8_t c = 0x30; c <= 0x39; ++c)
        t[g++] = c;
    for (int c : {0x21, 0x23, 0x24, 0x25, 0x26, 0x2F, 0x28, 0x29, 0x5B, 0x5D, 0x7B, 0x7D,
                  0x2B, 0x3F, 0x5C, 0x27, 0x2A, 0x2C, 0x3B, 0x2E, 0x3A, 0x2D, 0x5F, 0x3C,
                  0x3E, 0x3D, 0x01, 0x02, 0x18, 0x19, 0x1A, 0x1B, 0x40, 0xFD, 0xFC, 0xAB,
                  0xAC, 0x7C, 0xDB, 0xB0, 0xC9, 0xBB, 0xC8, 0xBC, 0xBA, 0xCD})
        t[g++] = static_cast<std::uint8_t>(c);
    return t;
}();

const GlyphLookup& Glyphs() {
    static const GlyphLookup glyphs{kTable};
    return glyphs;
}

using Bytes = std::vector<std::uint8_t>;

std::string ValidSource(std::size_t article) {
    std::string text;
    const int lines = kArticleDirectory[article].lastTopLine + 22;
    for (int n = 0; n < lines; ++n) {
        if (n == 0) text += "Article " + std::to_string(article) + ": \"no\" quotes here";
        if (n == 1) text += "ÅÄÖßåäö □■↑↓→←²ⁿ½¼█░ ╔╗╚╝║═ @|_<>=+?\\'*,;.:-!#$%&/()[]{}";
        if (n == 2) text += std::string(76, 'x');
        if (n >= 4) text += "line " + std::to_string(n);
        text += '\n';
    }
    // Replace the quotes of line 0: the valid text uses ' for them.
    for (auto& ch : text)
        if (ch == '"') ch = '\'';
    return text;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// All 22 sources valid, except those given.
void WriteSources(const TempFolder& folder,
                  const std::map<std::size_t, std::string>& replaced = {}) {
    for (std::size_t a = 0; a < kArticleCount; ++a) {
        const auto it = replaced.find(a);
        WriteText(folder.path / std::string(kArticleSourceNames[a]),
                  it != replaced.end() ? it->second : ValidSource(a));
    }
}

TEST(ArticleCompiler, EveryCharacterBecomesItsGlyph) {
    const std::pair<const char*, Bytes> cases[] = {
        {" AZaz09", {0, 1, 26, 31, 56, 60, 69}},
        {"ÅÄÖßåäö", {27, 28, 29, 30, 57, 58, 59}},
        {"!#$%&/()[]", {70, 71, 72, 73, 74, 75, 76, 77, 78, 79}},
        {"{}+?\\'*,;.", {80, 81, 82, 83, 84, 85, 86, 87, 88, 89}},
        {":-_<>=", {90, 91, 92, 93, 94, 95}},
        {"□■↑↓→←@²ⁿ½¼|", {96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107}},
        {"█░╔╗╚╝║═", {108, 109, 110, 111, 112, 113, 114, 115}},
    };
    const ArticleEntry entry{0, 100, -21}; // a one-line article
    for (const auto& [text, glyphs] : cases) {
        std::vector<Diagnostic> problems;
        const auto article =
            EncodeArticle("t.txt", std::string(text) + "\n", entry, Glyphs(), problems);
        ASSERT_TRUE(article) << text << ": " << (problems.empty() ? "" : problems[0].Text());
        Bytes want = glyphs;
        want.push_back(255);
        want.push_back(254);
        EXPECT_EQ(article->used, want.size());
        want.resize(100, 0);
        EXPECT_EQ(article->slot, want) << text;
    }
}

TEST(ArticleCompiler, GlyphsComeFromTheTableItIsGiven) {
    auto swapped = kTable;
    std::swap(swapped[1], swapped[2]); // A and B trade places
    const GlyphLookup glyphs{swapped};
    std::vector<Diagnostic> problems;
    const auto article = EncodeArticle("t.txt", "AB\n", ArticleEntry{0, 5, -21}, glyphs, problems);
    ASSERT_TRUE(article);
    EXPECT_EQ(article->slot, (Bytes{2, 1, 255, 254, 0}));
}

TEST(ArticleCompiler, EmptyLinesAndALastLineWithoutItsLineFeed) {
    std::vector<Diagnostic> problems;
    const auto article =
        EncodeArticle("t.txt", "\n\nA", ArticleEntry{0, 6, -19}, Glyphs(), problems);
    ASSERT_TRUE(article);
    EXPECT_EQ(article->slot, (Bytes{255, 255, 1, 255, 254, 0}));
}

TEST(ArticleCompiler, AnArticleMayFillItsSlotToTheLastByte) {
    std::vector<Diagnostic> problems;
    const auto full = EncodeArticle("t.txt", "AB\n", ArticleEntry{0, 4, -21}, Glyphs(), problems);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->slot, (Bytes{1, 2, 255, 254}));
    EXPECT_FALSE(EncodeArticle("t.txt", "ABC\n", ArticleEntry{0, 4, -21}, Glyphs(), problems));
}

TEST(ArticleCompiler, DataFileHoldsEveryArticleInItsSlotAndDecodesBack) {
    TempFolder sources("articlec-sources");
    WriteSources(sources);
    std::vector<Diagnostic> problems;
    const auto data = CompileDataFile(sources.path, Glyphs(), problems);
    ASSERT_TRUE(data) << problems.front().Text();
    ASSERT_EQ(data->bytes.size(), 50993u);
    for (std::size_t a = 0; a < kArticleCount; ++a) {
        const auto& entry = kArticleDirectory[a];
        const auto* slot = data->bytes.data() + entry.offset;
        EXPECT_EQ(slot[0], 1) << "article " << a << " does not start with its first line's A";
        const auto used = data->use[a].used;
        // Characters and line ends of the source, and the end mark.
        const auto source = ValidSource(a);
        const auto characters = std::count_if(source.begin(), source.end(), [](char ch) {
            return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        });
        EXPECT_EQ(used, static_cast<std::size_t>(characters) + 1);
        EXPECT_EQ(slot[used - 2], 255);
        EXPECT_EQ(slot[used - 1], 254);
        EXPECT_TRUE(
            std::all_of(slot + used, slot + entry.length, [](std::uint8_t b) { return b == 0; }));
    }

    const auto texts = DecodeDataFile("MORVA002.DAT", data->bytes, Glyphs(), problems);
    ASSERT_TRUE(texts);
    TempFolder decoded("articlec-decoded");
    for (std::size_t a = 0; a < kArticleCount; ++a) {
        EXPECT_EQ((*texts)[a], ValidSource(a)) << "article " << a;
        WriteText(decoded.path / std::string(kArticleSourceNames[a]), (*texts)[a]);
    }
    const auto again = CompileDataFile(decoded.path, Glyphs(), problems);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->bytes, data->bytes);
}

struct Refusal {
    const char* name;
    std::size_t article;
    std::string source;
    std::string message; // the whole diagnostic after the folder
};

// Names the case in test listings and failures.
void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

std::string Lines(std::size_t count, const std::string& first = "", const std::string& fill = "") {
    std::string text = first + "\n";
    for (std::size_t n = 1; n < count; ++n)
        text += fill + "\n";
    return text;
}

class CompilerRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(CompilerRefuses, SaysWhereAndWhat) {
    const auto& c = GetParam();
    TempFolder sources(std::string("articlec-") + c.name);
    WriteSources(sources, {{c.article, c.source}});
    std::vector<Diagnostic> problems;
    EXPECT_FALSE(CompileDataFile(sources.path, Glyphs(), problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Text(),
              (sources.path / kArticleSourceNames[c.article]).string() + c.message);
}

INSTANTIATE_TEST_SUITE_P(
    BadSources, CompilerRefuses,
    ::testing::Values(
        Refusal{"DoubleQuote", 0, "\nSay \"hi\n" + Lines(20),
                ":2:5: character '\"' (U+0022) is not in the font: use ' instead"},
        Refusal{"AccentedLetter", 5, Lines(22, "Café"),
                ":1:4: character 'é' (U+00E9) is not in the font: the only accented letters are å "
                "ä ö Å Ä Ö: "
                "write the letter without its accent"},
        Refusal{"Tab", 0, Lines(22, "a\tb"),
                ":1:2: character (U+0009) is not in the font: tabs are not allowed: use spaces"},
        Refusal{"CarriageReturn", 0, Lines(22, "a\r"),
                ":1:2: character (U+000D) is not in the font: CR line ends are not allowed: save "
                "the file with LF line ends"},
        Refusal{"Tilde", 13, Lines(22, "~"), ":1:1: character '~' (U+007E) is not in the font"},
        Refusal{"LineTooLong", 1, Lines(39, std::string(77, 'a')),
                ":1:77: line is 77 characters long, at most 76 may stand in a line"},
        Refusal{"BadUtf8", 0, Lines(22, "ab\xC3"), ":1:3: not valid UTF-8"},
        Refusal{"TooFewLines", 1, Lines(38),
                ": has 38 lines, the article needs exactly 39 (last top line 17 + 22)"},
        Refusal{"TooManyLines", 21, Lines(25),
                ": has 25 lines, the article needs exactly 24 (last top line 2 + 22)"},
        Refusal{"SlotTooSmall", 0, Lines(22, std::string(76, 'a'), std::string(23, 'b')),
                ": needs 582 bytes, 1 more than its slot of 581"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ArticleCompiler, AMissingSourceIsNamed) {
    TempFolder sources("articlec-missing");
    WriteSources(sources);
    std::filesystem::remove(sources.path / "07-ola-brannby.txt");
    std::vector<Diagnostic> problems;
    EXPECT_FALSE(CompileDataFile(sources.path, Glyphs(), problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Text(), (sources.path / "07-ola-brannby.txt").string() +
                                      ": cannot be opened (No such file or directory)");
}

TEST(ArticleCompiler, ReportsEveryProblemOfEveryFile) {
    TempFolder sources("articlec-many");
    WriteSources(sources, {{0, Lines(22, "\"a\" ~")}, {3, Lines(3)}});
    std::vector<Diagnostic> problems;
    EXPECT_FALSE(CompileDataFile(sources.path, Glyphs(), problems));
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0].column, 1);
    EXPECT_EQ(problems[1].column, 3);
    EXPECT_EQ(problems[2].column, 5);
    EXPECT_NE(problems[3].Text().find("03-top-10s.txt: has 3 lines"), std::string::npos);
}

TEST(ArticleCompiler, AnAllZeroTableIsRefused) {
    const std::array<std::uint8_t, 116> zeros{};
    EXPECT_EQ(CharTableProblem(GlyphLookup{zeros}),
              "the font's character table cannot serve: code 0x00 is held by glyph 0 and glyph 1");
    EXPECT_EQ(CharTableProblem(Glyphs()), "");
}

// count lines of one A each, no end mark.
Bytes LinesOfA(std::size_t count) {
    Bytes out;
    for (std::size_t n = 0; n < count; ++n)
        out.insert(out.end(), {1, 255});
    return out;
}

struct DecodeRefusal {
    const char* name;
    std::size_t at;      // offset in the data file to overwrite, or the new size
    Bytes bytes;         // written there; empty: the file is cut to `at` bytes
    std::string message; // expected diagnostic
};

// Names the case in test listings and failures.
void PrintTo(const DecodeRefusal& c, std::ostream* os) {
    *os << c.name;
}

class DecoderRefuses : public ::testing::TestWithParam<DecodeRefusal> {};

TEST_P(DecoderRefuses, SaysWhichArticleAndWhat) {
    const auto& c = GetParam();
    auto data = testing::FixtureDataFile();
    if (c.bytes.empty()) data.resize(c.at);
    std::copy(c.bytes.begin(), c.bytes.end(),
              data.begin() + static_cast<std::ptrdiff_t>(std::min(c.at, data.size())));
    std::vector<Diagnostic> problems;
    EXPECT_FALSE(DecodeDataFile("D.DAT", data, Glyphs(), problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Text(), c.message);
}

// Fixture lines are three glyphs and the 255: 4 bytes a line.
INSTANTIATE_TEST_SUITE_P(
    BadDataFiles, DecoderRefuses,
    ::testing::Values(
        DecodeRefusal{"WrongSize", 50000, {}, "D.DAT: is 50000 bytes long, a data file is 50993"},
        DecodeRefusal{
            "NotAGlyph",
            581 + 4 * 2 + 1,
            {116},
            "D.DAT article 1 (01-how-to-vote.txt):3: byte 116 is no glyph (byte 9 of the article)"},
        DecodeRefusal{"NoEndMark", 50017, LinesOfA(976 / 2),
                      "D.DAT article 21 (21-glasswing-oxydo.txt):489: the article ends without its "
                      "end mark 254 "
                      "(byte 976 of the article)"},
        DecodeRefusal{"LineTooLong", 7990, Bytes(77, 1),
                      "D.DAT article 6 (06-skarn-lumino.txt):1: line is longer than 76 glyphs "
                      "(byte 76 of the article)"}),
    [](const auto& param) { return std::string(param.param.name); });

#ifdef ARTICLEC_PATH
// The tool as the build runs it: on bad input nothing is written, not even over an
// older data file; a good run writes the file and prints nothing.
TEST(ArticleCompilerTool, BadSourcesLeaveTheOutputAsItWas) {
    TempFolder sources("articlec-tool");
    WriteSources(sources, {{4, Lines(2)}});
    const auto output = sources.path / "OUT.DAT";
    WriteText(output, "older");
    const std::string command = std::string(ARTICLEC_PATH) + " compile " + sources.path.string() +
                                " " + output.string() + " 2>" + (sources.path / "err.txt").string();
    EXPECT_NE(std::system(command.c_str()), 0);
    std::ifstream in(output);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "older");
    std::ifstream err(sources.path / "err.txt");
    std::string messages((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(messages.find("04-subscribe-for-morva.txt: has 2 lines"), std::string::npos)
        << messages;
    EXPECT_FALSE(std::filesystem::exists(sources.path / "OUT.DAT.part"));

    // A good run, as the build makes it, prints nothing.
    WriteSources(sources);
    const auto out = sources.path / "out.txt";
    EXPECT_EQ(std::system((command + " >" + out.string()).c_str()), 0);
    EXPECT_EQ(std::filesystem::file_size(output), 50993u);
    EXPECT_EQ(std::filesystem::file_size(out), 0u);
    EXPECT_EQ(std::filesystem::file_size(sources.path / "err.txt"), 0u);
}

// check looks at the sources it is given, each against its own entry, and writes nothing.
TEST(ArticleCompilerTool, CheckJudgesEachSourceByItsName) {
    TempFolder sources("articlec-check");
    WriteSources(sources, {{1, Lines(22, "Caf\xC3\xA9")}});
    const auto run = [&](const std::string& files) {
        const std::string command = std::string(ARTICLEC_PATH) + " check " + files + " >" +
                                    (sources.path / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(sources.path / "out.txt");
        return std::make_pair(status, std::string((std::istreambuf_iterator<char>(in)),
                                                  std::istreambuf_iterator<char>()));
    };
    const auto good = (sources.path / "00-help.txt").string();
    const auto bad = (sources.path / "01-how-to-vote.txt").string();
    const auto [goodStatus, goodOut] = run(good);
    EXPECT_EQ(goodStatus, 0) << goodOut;
    EXPECT_NE(goodOut.find("00-help.txt"), std::string::npos);
    EXPECT_NE(goodOut.find("of   581 bytes"), std::string::npos) << goodOut;
    const auto [badStatus, badOut] = run(good + " " + bad);
    EXPECT_NE(badStatus, 0);
    EXPECT_NE(badOut.find(bad + ":1:4: character 'é'"), std::string::npos) << badOut;
    EXPECT_NE(badOut.find(bad + ": has 22 lines, the article needs exactly 39"), std::string::npos)
        << badOut;
    EXPECT_EQ(std::distance(fs::directory_iterator(sources.path), fs::directory_iterator()), 23)
        << "check wrote a file";
}
#endif

} // namespace
} // namespace morva
