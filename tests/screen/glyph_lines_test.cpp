// The text conversion and the three line renderers, checked against the font's own
// bytes so they hold for any font of the stated format.
#include "screen/glyph_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "screen/font_data.h"
#include "tests/support/test_machine.h"

namespace morva {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Adds no end byte; a caller that needs the closing 254 appends it.
Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The CP437 code of each glyph, as the font's table must hold it.
constexpr std::array<std::uint8_t, 116> kExpectedCharTable = {
    0x20, 'A',  'B',  'C',  'D',  'E',  'F',  'G',  'H',  'I',  'J',  'K',  'L',  'M',  'N',
    'O',  'P',  'Q',  'R',  'S',  'T',  'U',  'V',  'W',  'X',  'Y',  'Z',  0x8F, 0x8E, 0x99,
    0xE1, 'a',  'b',  'c',  'd',  'e',  'f',  'g',  'h',  'i',  'j',  'k',  'l',  'm',  'n',
    'o',  'p',  'q',  'r',  's',  't',  'u',  'v',  'w',  'x',  'y',  'z',  0x86, 0x84, 0x94,
    '0',  '1',  '2',  '3',  '4',  '5',  '6',  '7',  '8',  '9',  '!',  '#',  '$',  '%',  '&',
    '/',  '(',  ')',  '[',  ']',  '{',  '}',  '+',  '?',  '\\', '\'', '*',  ',',  ';',  '.',
    ':',  '-',  '_',  '<',  '>',  '=',  0x01, 0x02, 0x18, 0x19, 0x1A, 0x1B, 0x40, 0xFD, 0xFC,
    0xAB, 0xAC, 0x7C, 0xDB, 0xB0, 0xC9, 0xBB, 0xC8, 0xBC, 0xBA, 0xCD,
};

TEST(ConvertToGlyphs, TurnsCharacterCodesIntoGlyphPositions) {
    struct Case {
        const char* what;
        Bytes in;
        Bytes out;
    };
    // 5 letters and 37 spaces make 42 characters, followed by a control sequence and the end byte.
    // The space is glyph 0, so the expected line is padded with zeros to 42, and the last four
    // bytes come through unchanged.
    Bytes header = Text("Index" + std::string(37, ' '));
    header.insert(header.end(), {255, 0, 0, 254});
    Bytes headerGlyphs = {9, 44, 34, 35, 54};
    headerGlyphs.resize(42, 0);
    headerGlyphs.insert(headerGlyphs.end(), {255, 0, 0, 254});
    const std::vector<Case> cases = {
        {"the menu's header line", header, headerGlyphs},
        {"255 passes over itself and the next two bytes",
         {'A', 255, 'A', 'z', 'A', 254},
         {1, 255, 'A', 'z', 1, 254}},
        {"254 ends the conversion and stays", {'b', 254, 'b', 'b'}, {32, 254, 'b', 'b'}},
        {"box characters",
         {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC, 254},
         {110, 115, 111, 114, 112, 113, 254}},
        {"no end byte: stops at the end of the text", {'a', 'b'}, {31, 32}},
        {"a control sequence cut short by the end", {'a', 255, 'a'}, {31, 255, 'a'}},
    };
    for (const Case& c : cases) {
        Bytes text = c.in;
        // The conversion works in place and keeps the length, so the whole buffer is compared,
        // including the bytes after a 254.
        ConvertToGlyphs(text);
        EXPECT_EQ(text, c.out) << c.what;
    }
}

TEST(ConvertToGlyphs, EveryCodeOfTheTableBecomesItsPosition) {
    // Each code is converted alone with an end byte behind it. A code listed twice in the font's
    // table could not give both positions, so this also demands that the codes differ.
    for (int g = 0; g < kGlyphCount; ++g) {
        Bytes text = {kExpectedCharTable[static_cast<std::size_t>(g)], 254};
        ConvertToGlyphs(text);
        EXPECT_EQ(text[0], g) << "glyph " << g;
    }
}

// A text may be converted once only. The e of "Help" becomes glyph 35; a second pass takes 35 for
// the character # and makes it 71.
TEST(ConvertToGlyphs, ASecondPassReadsGlyphsAsCharactersAndDiffers) {
    Bytes once = Text("Help Editorial");
    once.push_back(254);
    ConvertToGlyphs(once);
    Bytes twice = once;
    ConvertToGlyphs(twice);
    EXPECT_NE(once, twice);
}

// The visible part of a plane: 80 bytes by 480 rows.
constexpr int kPlaneBytes = 38400;

// The planar screen in text-plane state, each plane filled with its own pattern.
struct Screen {
    testing::TestMachine m;
    ScreenState state;
    Screen() {
        m.EnterTextPlaneState();
        for (int p = 0; p < 4; ++p)
            for (int i = 0; i < kPlaneBytes; ++i)
                m.adapter.MutablePlane(p)[static_cast<std::size_t>(i)] =
                    p == 3 ? 0xFF : static_cast<std::uint8_t>(i * 7 + p * 31);
    }
    // Returns copies, so a picture taken before a drawing keeps its bytes while the adapter
    // changes.
    std::array<Bytes, 4> Planes() const {
        std::array<Bytes, 4> out;
        for (int p = 0; p < 4; ++p)
            out[p].assign(m.adapter.Plane(p).begin(), m.adapter.Plane(p).begin() + kPlaneBytes);
        return out;
    }
};

// A glyph is 20 bytes, one for each row from the top: row 3 of glyph 2 is font byte 43. Numbers at
// or past kGlyphCount have no bytes in the font and count as blank.
std::uint8_t FontRow(std::uint8_t g, int r) {
    return g < kGlyphCount ? kFont[static_cast<std::size_t>(g) * 20 + static_cast<std::size_t>(r)]
                           : 0;
}

// Plane 3 as it must be after drawing glyphs at base: the font bytes in the cells,
// everything else as before; planes 0..2 untouched.
void ExpectDrawn(const std::array<Bytes, 4>& before, const std::array<Bytes, 4>& after, int base,
                 const Bytes& glyphs, int n) {
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(after[p], before[p]) << "plane " << p << " changed";
    // Starts from the old plane and changes just the n cells, so the comparison below also covers
    // every byte outside them. With base 3042, row 2 of cell 5 lies at 3042 + 160 + 5 = 3207.
    Bytes expected = before[3];
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < 20; ++r)
            expected[static_cast<std::size_t>(base + 80 * r + c)] = FontRow(glyphs[c], r);
    ASSERT_EQ(after[3].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(after[3][i], expected[i])
            << "plane 3 offset " << i << " (row " << i / 80 << ", byte " << i % 80 << ")";
}

// 7 and 116 have no common factor, so up to 116 cells in a line get different glyphs and a swapped
// or shifted cell shows. Another seed below 116 changes every cell.
Bytes SampleGlyphs(int n, int seed) {
    Bytes glyphs(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c)
        glyphs[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((c * 7 + seed) % 116);
    return glyphs;
}

TEST(DrawWindowLine, ReplacesItsCellsWholeInPlaneThreeAlone) {
    struct Case {
        const char* what;
        int line;
        Bytes glyphs;
    };
    Bytes outside = SampleGlyphs(76, 3);
    // 116 is the first number past the font and 255 the largest a byte holds; both must draw as
    // empty cells, not read beyond the font's end.
    outside[0] = 116;
    outside[1] = 255;
    const std::vector<Case> cases = {
        {"first line", 0, SampleGlyphs(76, 1)},
        {"last line", 21, SampleGlyphs(76, 5)},
        {"a blank line clears its cells", 9, Bytes(76, 0)},
        {"glyphs past the font draw blank", 4, outside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s;
        const auto before = s.Planes();
        DrawWindowLine(s.m.pc, s.state, c.line, c.glyphs);
        ExpectDrawn(before, s.Planes(), 3042 + 1600 * c.line, c.glyphs, 76);
        EXPECT_EQ(s.m.adapter.MapMask(), 8);
        EXPECT_EQ(s.m.adapter.ReadMap(), 3);
    }
}

// Spaces convert to glyph 0, so its 20 bytes must be zero for blank cells to clear what was there.
TEST(DrawWindowLine, TheBlankGlyphIsEmpty) {
    for (int r = 0; r < 20; ++r)
        EXPECT_EQ(kFont[static_cast<std::size_t>(r)], 0) << "row " << r;
}

TEST(DrawWindowLine, ADrawnLineLeavesNothingOfTheTextBefore) {
    Screen s;
    DrawWindowLine(s.m.pc, s.state, 7, SampleGlyphs(76, 11));
    // Taken after the first line is drawn, so the expected plane holds that text wherever the
    // second line does not replace it.
    const auto before = s.Planes();
    const Bytes other = SampleGlyphs(76, 40);
    DrawWindowLine(s.m.pc, s.state, 7, other);
    ExpectDrawn(before, s.Planes(), 3042 + 1600 * 7, other, 76);
}

TEST(DrawHeaderLine, DrawsThirtySixGlyphsIntoTheHeaderFieldOnly) {
    Screen s;
    const auto before = s.Planes();
    Bytes text = SampleGlyphs(42, 2); // positions 36..41 are not blank and must not show
    DrawHeaderLine(s.m.pc, s.state, text);
    // The header field starts at 563, which is row 7, byte 3, and is 36 cells wide although the
    // text has 42.
    ExpectDrawn(before, s.Planes(), 563, text, 36);
}

TEST(RenderRingLine, FillsOneSlotAndLeavesTheRowEndsAlone) {
    for (int slot : {0, 11, 22}) {
        SCOPED_TRACE(slot);
        ScreenState state;
        // 23 slots of 1600 bytes; the loop takes the first, the middle and the last. The fill 0xA5
        // shows any byte that was written without need.
        Bytes ring(36800, 0xA5);
        const Bytes glyphs = SampleGlyphs(76, slot);
        RenderRingLine(state, ring, slot, glyphs);
        for (std::size_t i = 0; i < ring.size(); ++i) {
            // Turns the offset back into slot, row and column: byte 17685 is slot 11, row 1,
            // column 5. Columns 76 to 79 of each row lie beyond the text and must keep the fill.
            const int s = static_cast<int>(i / 1600), r = static_cast<int>(i % 1600 / 80),
                      c = static_cast<int>(i % 80);
            const std::uint8_t expected = (s == slot && c < 76) ? FontRow(glyphs[c], r) : 0xA5;
            ASSERT_EQ(ring[i], expected) << "byte " << i;
        }
    }
}

TEST(RenderRingLine, ARingTooShortForTheSlotIsNotWrittenPast) {
    ScreenState state;
    // The ring has 3300 bytes and slot 2 starts at 3200, so there is room for its first row and 20
    // bytes of the second. The part that fits is still drawn, as the first byte shows.
    Bytes ring(1600 * 2 + 100, 0);
    RenderRingLine(state, ring, 2, SampleGlyphs(76, 1));
    EXPECT_EQ(ring[3200], FontRow(SampleGlyphs(76, 1)[0], 0));
}

} // namespace
} // namespace morva
