// The built-in font: its character table and the style rules its glyphs keep.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screen/font_data.h"

namespace morva {
namespace {

std::uint8_t Row(int glyph, int row) {
    return kFont[static_cast<std::size_t>(20 * glyph + row)];
}
bool Pixel(int glyph, int row, int column) {
    return (Row(glyph, row) & (0x80 >> column)) != 0;
}

int GlyphOf(char c) {
    for (int g = 0; g < 116; ++g) {
        if (kCharTable[g] == static_cast<std::uint8_t>(c)) return g;
    }
    return -1;
}

// First and last row with ink, and the columns used, of one glyph.
struct Extent {
    int top = 20, bottom = -1;
    std::uint8_t columns = 0;
};
Extent ExtentOf(int glyph) {
    Extent e;
    for (int r = 0; r < 20; ++r) {
        if (Row(glyph, r) == 0) continue;
        e.top = std::min(e.top, r);
        e.bottom = std::max(e.bottom, r);
        e.columns = static_cast<std::uint8_t>(e.columns | Row(glyph, r));
    }
    return e;
}

TEST(FontTable, HoldsTheCodesOfEveryGlyphInOrder) {
    std::vector<std::uint8_t> expected{0x20};
    for (int c = 0x41; c <= 0x5A; ++c)
        expected.push_back(static_cast<std::uint8_t>(c));
    expected.insert(expected.end(), {0x8F, 0x8E, 0x99, 0xE1});
    for (int c = 0x61; c <= 0x7A; ++c)
        expected.push_back(static_cast<std::uint8_t>(c));
    expected.insert(expected.end(), {0x86, 0x84, 0x94});
    for (int c = 0x30; c <= 0x39; ++c)
        expected.push_back(static_cast<std::uint8_t>(c));
    expected.insert(expected.end(),
                    {0x21, 0x23, 0x24, 0x25, 0x26, 0x2F, 0x28, 0x29, 0x5B, 0x5D, 0x7B, 0x7D,
                     0x2B, 0x3F, 0x5C, 0x27, 0x2A, 0x2C, 0x3B, 0x2E, 0x3A, 0x2D, 0x5F, 0x3C,
                     0x3E, 0x3D, 0x01, 0x02, 0x18, 0x19, 0x1A, 0x1B, 0x40, 0xFD, 0xFC, 0xAB,
                     0xAC, 0x7C, 0xDB, 0xB0, 0xC9, 0xBB, 0xC8, 0xBC, 0xBA, 0xCD});
    ASSERT_EQ(expected.size(), 116u);
    EXPECT_EQ(std::vector<std::uint8_t>(kCharTable.begin(), kCharTable.end()), expected);
}

TEST(FontGlyphs, AreAllDistinctAndOnlyTheBlankIsEmpty) {
    std::set<std::string> seen;
    for (int g = 0; g < 116; ++g) {
        std::string bytes(reinterpret_cast<const char*>(&kFont[static_cast<std::size_t>(20 * g)]),
                          20);
        EXPECT_TRUE(seen.insert(bytes).second) << "glyph " << g << " repeats an earlier glyph";
        EXPECT_EQ(ExtentOf(g).bottom < 0, g == 0) << "glyph " << g;
    }
}

// Letters and digits: columns 0..5 (6 for the wide ones), never column 7.
TEST(FontGlyphs, LettersAndDigitsStayInTheirColumns) {
    const std::string wide = "MNWXmwx4";
    for (int g = 1; g <= 69; ++g) {
        bool isWide = wide.find(static_cast<char>(kCharTable[g])) != std::string::npos;
        std::uint8_t allowed = isWide ? 0xFE : 0xFC;
        EXPECT_EQ(ExtentOf(g).columns & ~allowed, 0) << "glyph " << g;
        EXPECT_TRUE(ExtentOf(g).columns & 0x80) << "glyph " << g << " leaves column 0 empty";
        if (isWide) {
            EXPECT_TRUE(ExtentOf(g).columns & 0x02)
                << "wide glyph " << g << " does not reach column 6";
        }
    }
}

TEST(FontGlyphs, KeepTheirRows) {
    struct Band {
        std::string letters;
        int top, bottom;
    };
    const std::vector<Band> bands{
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ\xE1"
         "0123456789",
         2, 14},                  // capitals, sharp s, digits
        {"\x8F\x8E\x99", 0, 14},  // marks from row 0
        {"acemnorsuvwxz", 6, 14}, // x-height letters
        {"bdfhklt", 2, 14},       // ascenders
        {"gpqy", 6, 18},          // descenders
        {"j", 2, 18},             // dot and descender
        {"i\x86\x84\x94", 2, 14}, // dots and rings above the x-height
    };
    for (const auto& band : bands) {
        for (char c : band.letters) {
            int g = GlyphOf(c);
            ASSERT_GE(g, 0);
            EXPECT_EQ(ExtentOf(g).top, band.top) << "glyph " << g;
            EXPECT_EQ(ExtentOf(g).bottom, band.bottom) << "glyph " << g;
        }
    }
}

// Strokes are two pixels wide: no lone pixel in a row of a letter or digit,
// except in the narrow middles of the wide letters and in the rings.
TEST(FontGlyphs, LetterStrokesAreTwoPixelsWide) {
    const std::string allowed = "MNWmw\x8F\x86";
    for (int g = 1; g <= 69; ++g) {
        if (allowed.find(static_cast<char>(kCharTable[g])) != std::string::npos) continue;
        for (int r = 0; r < 20; ++r) {
            for (int c = 0; c < 8; ++c) {
                bool lone = Pixel(g, r, c) && (c == 0 || !Pixel(g, r, c - 1)) &&
                            (c == 7 || !Pixel(g, r, c + 1));
                EXPECT_FALSE(lone) << "glyph " << g << " row " << r << " column " << c;
            }
        }
    }
}

TEST(FontGlyphs, SpecialCellsFillAsDrawn) {
    for (int r = 0; r < 20; ++r) {
        EXPECT_EQ(Row(92, r), r < 2 ? 0xFF : 0x00) << "underscore row " << r;
        EXPECT_EQ(Row(108, r), 0xFF) << "full block row " << r;
        EXPECT_TRUE(Row(109, r) == 0xAA || Row(109, r) == 0x55) << "shade row " << r;
        if (r > 0) {
            EXPECT_EQ(Row(109, r), static_cast<std::uint8_t>(~Row(109, r - 1)))
                << "shade row " << r;
        }
    }
}

// Letters that share an outline must not read as each other: the zero has a slash and
// the Q a tail that O lacks, D a straight stem with square corners where O is round, and
// 8 a pinched waist and round left side where B has a straight stem. G opens above its
// bar, which stands free of the stem, where 6 closes its bowl, and A has a pointed top
// and a lower bar where H is square. Each pair differs in at least six pixels, not in a
// pixel or two; G and 6, A and H, which read alike in words (GUS, VGA, HAIL), in eight.
TEST(FontGlyphs, LookalikePairsDifferClearly) {
    auto differences = [](int a, int b) {
        int n = 0;
        for (int r = 0; r < 20; ++r)
            n += std::popcount(static_cast<unsigned>(Row(a, r) ^ Row(b, r)));
        return n;
    };
    struct Pair {
        char a, b;
        int fewest;
    };
    const std::vector<Pair> pairs{{'0', 'O', 6}, {'Q', 'O', 6}, {'D', 'O', 6},
                                  {'8', 'B', 6}, {'G', '6', 8}, {'A', 'H', 8}};
    for (const auto& [a, b, fewest] : pairs)
        EXPECT_GE(differences(GlyphOf(a), GlyphOf(b)), fewest) << a << " and " << b;
}

// The square frames (the checkbox glyphs) are square, as wide as they are tall within a
// pixel (a tall box reads as 0, O or D), stand on the digits' baseline and have strokes
// two pixels thick on all four sides; the empty one is hollow, the filled one is not.
TEST(FontGlyphs, SquareFramesAreSquareAndClosed) {
    for (int g : {96, 97}) {
        const Extent e = ExtentOf(g);
        const int width = std::popcount(static_cast<unsigned>(e.columns));
        const int height = e.bottom - e.top + 1;
        EXPECT_EQ(e.columns, 0xFE) << "glyph " << g;
        EXPECT_EQ(e.bottom, 14) << "glyph " << g;
        EXPECT_LE(std::abs(width - height), 1) << "glyph " << g << ": " << width << "x" << height;
        for (int r : {e.top, e.top + 1, e.bottom - 1, e.bottom})
            EXPECT_EQ(Row(g, r), 0xFE) << "glyph " << g << " row " << r;
        for (int r = e.top + 2; r <= e.bottom - 2; ++r)
            EXPECT_EQ(Row(g, r) & 0xC6, 0xC6) << "glyph " << g << " row " << r;
    }
    const Extent empty = ExtentOf(96);
    bool emptyInside = true, filledInside = false;
    for (int r = empty.top + 2; r <= empty.bottom - 2; ++r) {
        emptyInside = emptyInside && (Row(96, r) == 0xC6);
        filledInside = filledInside || (Row(97, r) & 0x38) != 0;
    }
    EXPECT_TRUE(emptyInside);
    EXPECT_TRUE(filledInside);
}

// The symbols drawn with strokes, like the letters, have no lone pixel in a row; the
// asterisk's and the at sign's fine middles and the superscript n are the exceptions,
// and the light shade is a checkerboard by design.
TEST(FontGlyphs, SymbolStrokesAreTwoPixelsWide) {
    const std::set<int> exceptions{86, 102, 104, 109};
    for (int g = 70; g < 116; ++g) {
        if (exceptions.count(g)) continue;
        for (int r = 0; r < 20; ++r) {
            for (int c = 0; c < 8; ++c) {
                bool lone = Pixel(g, r, c) && (c == 0 || !Pixel(g, r, c - 1)) &&
                            (c == 7 || !Pixel(g, r, c + 1));
                EXPECT_FALSE(lone) << "glyph " << g << " row " << r << " column " << c;
            }
        }
    }
}

// Symbols that stand beside digits end on the digits' baseline, row 14.
TEST(FontGlyphs, SymbolsStandOnTheDigitsBaseline) {
    const std::string symbols = "!#$%&/()[]{}?\\.:@\x01\x02\x18\x19\xAB\xAC";
    for (char c : symbols) {
        int g = GlyphOf(c);
        ASSERT_GE(g, 0) << "code " << int(static_cast<unsigned char>(c));
        EXPECT_EQ(ExtentOf(g).bottom, 14) << "glyph " << g;
    }
}

// Box-drawing glyphs: every stroke that leaves a cell meets the stroke of the
// neighbouring cell, sideways in rows 6..7 and 10..11, up and down in columns
// 1..2 and 5..6, across the 20-row pitch of the lines.
TEST(FontGlyphs, BoxLinesJoinTheirNeighbours) {
    enum { TopLeft = 110, TopRight, BottomLeft, BottomRight, Vertical, Horizontal };
    constexpr std::uint8_t kVerticalStrokes = 0x66; // columns 1, 2, 5, 6
    auto leftEdge = [](int g) {
        std::vector<bool> rows;
        for (int r = 0; r < 20; ++r)
            rows.push_back(Pixel(g, r, 0));
        return rows;
    };
    auto rightEdge = [](int g) {
        std::vector<bool> rows;
        for (int r = 0; r < 20; ++r)
            rows.push_back(Pixel(g, r, 7));
        return rows;
    };
    std::vector<bool> doubleLine(20, false);
    for (int r : {6, 7, 10, 11})
        doubleLine[r] = true;
    const std::vector<bool> none(20, false);

    struct Side {
        int glyph;
        bool left, right, up, down;
    };
    const std::vector<Side> sides{
        {TopLeft, false, true, false, true},    {TopRight, true, false, false, true},
        {BottomLeft, false, true, true, false}, {BottomRight, true, false, true, false},
        {Vertical, false, false, true, true},   {Horizontal, true, true, false, false},
    };
    for (const auto& s : sides) {
        EXPECT_EQ(leftEdge(s.glyph), s.left ? doubleLine : none)
            << "glyph " << s.glyph << " left edge";
        EXPECT_EQ(rightEdge(s.glyph), s.right ? doubleLine : none)
            << "glyph " << s.glyph << " right edge";
        EXPECT_EQ(Row(s.glyph, 0), s.up ? kVerticalStrokes : 0)
            << "glyph " << s.glyph << " top row";
        EXPECT_EQ(Row(s.glyph, 19), s.down ? kVerticalStrokes : 0)
            << "glyph " << s.glyph << " bottom row";
    }
    for (int r = 0; r < 20; ++r)
        EXPECT_EQ(Row(Vertical, r), kVerticalStrokes);
    for (int r = 0; r < 20; ++r)
        EXPECT_EQ(Row(Horizontal, r), doubleLine[r] ? 0xFF : 0x00);
}

} // namespace
} // namespace morva
