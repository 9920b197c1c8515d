// Loading an article: the expansion into fixed lines, the one seek and one read of
// the directory entry, the title in the header, and damaged data files.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <numeric>

#include "articles/article_directory.h"
#include "articles/article_file.h"
#include "screen/glyph_lines.h"
#include "tests/articles/reader_fixture.h"

namespace morva {
namespace {

using testing::FixtureDataFile;
using testing::FixtureTextLine;
using testing::ParseTrace;
using testing::ReaderFixture;

using Bytes = std::vector<std::uint8_t>;

Bytes Line(Bytes glyphs) {
    glyphs.resize(kLineGlyphs, 0);
    return glyphs;
}

Bytes Repeat(std::uint8_t glyph, std::size_t count) {
    return Bytes(count, glyph);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

struct ExpansionCase {
    const char* name;
    Bytes raw;
    std::vector<Bytes> lines; // each 76 bytes
};

// Names the case in test listings and failures.
void PrintTo(const ExpansionCase& c, std::ostream* os) {
    *os << c.name;
}

class Expansion : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(Expansion, GivesFixedLinesAndTouchesNothingAfterThem) {
    const auto& c = GetParam();
    Bytes lines(5 * kLineGlyphs, 0xEE);
    EXPECT_EQ(ExpandArticle(c.raw, lines), c.lines.size());
    for (std::size_t n = 0; n < c.lines.size(); ++n) {
        const Bytes got(lines.begin() + n * kLineGlyphs, lines.begin() + (n + 1) * kLineGlyphs);
        EXPECT_EQ(got, c.lines[n]) << "line " << n;
    }
    EXPECT_TRUE(std::all_of(lines.begin() + c.lines.size() * kLineGlyphs, lines.end(),
                            [](std::uint8_t b) { return b == 0xEE; }))
        << "bytes after the last line were written";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Expansion,
    ::testing::Values(
        ExpansionCase{"EmptyLineAtStartAndBetween",
                      {255, 5, 6, 255, 255, 7, 255, 254},
                      {Line({}), Line({5, 6}), Line({}), Line({7})}},
        ExpansionCase{"FullLineHasNoBlank", Concat({Repeat(9, 76), {255, 254}}), {Repeat(9, 76)}},
        ExpansionCase{"EndMarkNotAfterALineEndIsAGlyph",
                      {254, 1, 254, 2, 255, 9, 254, 255, 254},
                      {Line({254, 1, 254, 2}), Line({9, 254})}},
        ExpansionCase{"LineEndThenEndMarkEnds", {1, 255, 254, 8, 8, 255, 254}, {Line({1})}},
        ExpansionCase{"GlyphsBeyond76AreDropped",
                      Concat({Repeat(3, 76), Repeat(4, 9), {255, 7, 255, 254}}),
                      {Repeat(3, 76), Line({7})}},
        ExpansionCase{"CutOffInsideALine", {1, 255, 2, 3}, {Line({1}), Line({2, 3})}},
        ExpansionCase{"CutOffAfterALineEnd", {1, 255}, {Line({1})}},
        ExpansionCase{"NothingRead", {}, {}},
        ExpansionCase{"NoRoomForMoreLines",
                      {1, 255, 2, 255, 3, 255, 4, 255, 5, 255, 6, 255, 7, 255, 254},
                      {Line({1}), Line({2}), Line({3}), Line({4}), Line({5})}}),
    [](const auto& param) { return std::string(param.param.name); });

std::vector<std::uint8_t> LinesOf(const ReaderFixture& f, std::size_t count) {
    return {f.articleLinesBlock.begin(), f.articleLinesBlock.begin() + count * kLineGlyphs};
}

void ExpectFixtureLines(const ReaderFixture& f, std::size_t article, std::size_t count) {
    for (std::size_t n = 0; n < count; ++n) {
        const Bytes got(f.articleLinesBlock.begin() + n * 76,
                        f.articleLinesBlock.begin() + (n + 1) * 76);
        ASSERT_EQ(got, FixtureTextLine(article, n)) << "article " << article << " line " << n;
    }
}

bool BlankFrom(const ReaderFixture& f, std::size_t line) {
    return std::all_of(f.articleLinesBlock.begin() + line * 76, f.articleLinesBlock.end(),
                       [](std::uint8_t b) { return b == 0; });
}

TEST(LoadArticle, LastEntryReadsItsBytesWithOneSeekAndOneRead) {
    ReaderFixture f("last-entry");
    f.SelectEntry(21); // row 26, left column
    f.reader.topLine = 1;
    f.machine.trace.str("");
    LoadArticle(f.machine.pc, f.screen, f.choice, f.reader);

    std::vector<testing::TraceEntry> fileOps;
    for (const auto& e : ParseTrace(f.machine.trace.str()))
        if (e.op == "SeekFromStart" || e.op == "ReadBytes") fileOps.push_back(e);
    ASSERT_EQ(fileOps.size(), 2u);
    EXPECT_EQ(fileOps[0].op, "SeekFromStart");
    EXPECT_EQ(fileOps[0].Field("offset"), "50017");
    EXPECT_EQ(fileOps[1].op, "ReadBytes");
    EXPECT_EQ(fileOps[1].Field("count"), "976");
    EXPECT_EQ(f.reader.topLine, 0);
    EXPECT_EQ(f.reader.lastTopLine, 2);
    ExpectFixtureLines(f, 21, 24);
    EXPECT_TRUE(BlankFrom(f, 24));
}

TEST(LoadArticle, EveryEntryGetsItsOwnLinesAndLastTopLine) {
    ReaderFixture f("every-entry");
    for (std::size_t a = 0; a < kArticleCount; ++a) {
        f.SelectEntry(a);
        LoadArticle(f.machine.pc, f.screen, f.choice, f.reader);
        const std::size_t lines = std::size_t(kArticleDirectory[a].lastTopLine) + 22;
        EXPECT_EQ(f.reader.lastTopLine, kArticleDirectory[a].lastTopLine) << "article " << a;
        ExpectFixtureLines(f, a, lines);
        EXPECT_TRUE(BlankFrom(f, lines)) << "stale text after article " << a;
    }
}

TEST(LoadArticle, OpeningTwiceGivesTheSameLinesFromTopLineZero) {
    ReaderFixture f("twice");
    f.SelectEntry(7);
    LoadArticle(f.machine.pc, f.screen, f.choice, f.reader);
    const auto first = LinesOf(f, 789);
    f.reader.topLine = 30;
    LoadArticle(f.machine.pc, f.screen, f.choice, f.reader);
    EXPECT_EQ(f.reader.topLine, 0);
    EXPECT_EQ(LinesOf(f, 789), first);
}

// The header shows the chosen title's 36 glyphs as DrawHeaderLine draws them, for an
// article and for a choice without one.
TEST(LoadArticle, HeaderShowsTheChosenTitle) {
    for (const bool withEntry : {true, false}) {
        ReaderFixture f(withEntry ? "header" : "header-no-entry");
        std::iota(f.title.begin(), f.title.end(), std::uint8_t{40});
        f.SelectEntry(withEntry ? 14 : 19);
        if (!withEntry) { // after a long article, so that stale lines would show
            LoadArticle(f.machine.pc, f.screen, f.choice, f.reader);
            f.choice.entry.reset();
        }
        LoadArticle(f.machine.pc, f.screen, f.choice, f.reader);
        if (!withEntry) {
            EXPECT_EQ(f.reader.lastTopLine, 0);
            EXPECT_TRUE(BlankFrom(f, 0));
        }

        testing::TestMachine reference;
        reference.EnterTextPlaneState();
        ScreenState scratch;
        DrawHeaderLine(reference.pc, scratch, f.title);
        const auto got = f.machine.adapter.Plane(3);
        const auto want = reference.adapter.Plane(3);
        ASSERT_TRUE(std::any_of(want.begin(), want.end(), [](std::uint8_t b) { return b != 0; }))
            << "the reference title drew nothing";
        EXPECT_TRUE(std::equal(got.begin(), got.begin() + kWindowOffset, want.begin()))
            << (withEntry ? "with" : "without") << " an entry";
    }
}

struct DamageCase {
    const char* name;
    std::size_t keptBytes;  // the data file is cut to this size
    std::size_t article;    // then this article is opened
    std::size_t wholeLines; // and this many of its lines arrive whole
    Bytes partialLine;      // then this partial line, if any
};

// Names the case in test listings and failures.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, ExpandsWhatArrivedAndBlanksTheRest) {
    const auto& c = GetParam();
    auto data = FixtureDataFile();
    data.resize(c.keptBytes);
    ReaderFixture f(c.name, data);
    f.SelectEntry(19); // the longest article first, so stale lines would show
    LoadArticle(f.machine.pc, f.screen, f.choice, f.reader);
    f.SelectEntry(c.article);
    LoadArticle(f.machine.pc, f.screen, f.choice, f.reader);
    EXPECT_EQ(f.reader.lastTopLine, kArticleDirectory[c.article].lastTopLine);
    ExpectFixtureLines(f, c.article, c.wholeLines);
    std::size_t blankFrom = c.wholeLines;
    if (!c.partialLine.empty()) {
        const Bytes got(f.articleLinesBlock.begin() + blankFrom * 76,
                        f.articleLinesBlock.begin() + (blankFrom + 1) * 76);
        EXPECT_EQ(got, Line(c.partialLine));
        ++blankFrom;
    }
    EXPECT_TRUE(BlankFrom(f, blankFrom));
}

// Article 21 starts at 50,017; its lines are 4 bytes each (3 glyphs and the 255).
INSTANTIATE_TEST_SUITE_P(
    ShortFile, DamagedFile,
    ::testing::Values(DamageCase{"CutInsideALine", 50017 + 4 * 5 + 2, 21, 5, {22, 31}},
                      DamageCase{"CutAfterALineEnd", 50017 + 4 * 9, 21, 9, {}},
                      DamageCase{"ArticleMissing", 50017, 21, 0, {}},
                      DamageCase{"FileEmpty", 0, 0, 0, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LoadArticle, ArticleEndingEarlyLeavesTheLinesBelowBlank) {
    auto data = FixtureDataFile();
    const auto& entry = kArticleDirectory[1]; // 39 lines needed; end it after 10
    data[entry.offset + 10 * 4] = kArticleEndMark;
    ReaderFixture f("ends-early", data);
    f.SelectEntry(19);
    LoadArticle(f.machine.pc, f.screen, f.choice, f.reader);
    f.SelectEntry(1);
    LoadArticle(f.machine.pc, f.screen, f.choice, f.reader);
    ExpectFixtureLines(f, 1, 10);
    EXPECT_TRUE(BlankFrom(f, 10));
    EXPECT_EQ(f.reader.lastTopLine, 17);
}

TEST(LoadArticle, OverlongLineKeepsItsFirst76GlyphsAndTheNextLineFollows) {
    auto data = FixtureDataFile();
    const auto& entry = kArticleDirectory[19]; // room to spare in its slot
    std::size_t p = entry.offset;
    for (int i = 0; i < 100; ++i)
        data[p++] = static_cast<std::uint8_t>(1 + i % 100);
    data[p++] = kLineEndMark;
    for (auto b : testing::FixtureLine(19, 1))
        data[p++] = b;
    data[p++] = kLineEndMark;
    data[p++] = kArticleEndMark;
    ReaderFixture f("overlong", data);
    f.SelectEntry(19);
    LoadArticle(f.machine.pc, f.screen, f.choice, f.reader);
    Bytes first(76);
    std::iota(first.begin(), first.end(), std::uint8_t{1});
    EXPECT_EQ(Bytes(f.articleLinesBlock.begin(), f.articleLinesBlock.begin() + 76), first);
    EXPECT_EQ(Bytes(f.articleLinesBlock.begin() + 76, f.articleLinesBlock.begin() + 152),
              FixtureTextLine(19, 1));
    EXPECT_TRUE(BlankFrom(f, 2));
}

} // namespace
} // namespace morva
