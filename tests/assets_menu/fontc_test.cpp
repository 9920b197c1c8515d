// fontc: reading the font source file, its refusals, and the source it writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_files.h"
#include "tools/fontc/font_file.h"
#include "tools/fontc/font_source.h"

namespace morva::fontc {
namespace {

// A valid font file as lines: a comment, then glyph g (code 0x20 + g) whose
// header stands on line 2 + 21*g; its row 0 spells g in binary.
std::vector<std::string> ValidFontLines() {
    std::vector<std::string> lines{"; test font"};
    for (int g = 0; g < kGlyphCount; ++g) {
        char header[64];
        std::snprintf(header, sizeof header, "glyph %d  0x%02X  name %d", g, 0x20 + g, g);
        lines.push_back(header);
        std::string first;
        for (int c = 0; c < 8; ++c)
            first += (g & (0x80 >> c)) ? '#' : '.';
        lines.push_back(first);
        for (int r = 1; r < kGlyphRows; ++r)
            lines.push_back("........");
    }
    return lines;
}

// Line number (1-based) of glyph g's header and of its row r.
int HeaderLine(int g) {
    return 2 + 21 * g;
}
int RowLine(int g, int r) {
    return HeaderLine(g) + 1 + r;
}

std::string Join(const std::vector<std::string>& lines, const char* end = "\n") {
    std::string text;
    for (const auto& line : lines)
        text += line + end;
    return text;
}

TEST(FontFile, ReadsAValidFileWithItsCodesNamesAndRows) {
    auto lines = ValidFontLines();
    lines[RowLine(3, 0) - 1] = "#.......";
    lines[RowLine(3, 1) - 1] = ".......#";
    lines[RowLine(3, 19) - 1] = "#.#.#.##";
    for (const char* end : {"\n", "\r\n"}) {
        auto parsed = ParseFontFile(Join(lines, end), "font.txt");
        ASSERT_TRUE(parsed.font.has_value()) << parsed.error;
        const FontFile& font = *parsed.font;
        EXPECT_EQ(font.glyphs[60], 0x80);
        EXPECT_EQ(font.glyphs[61], 0x01);
        EXPECT_EQ(font.glyphs[62], 0x00);
        EXPECT_EQ(font.glyphs[79], 0xAB);
        EXPECT_EQ(font.glyphs[20 * 115], 115); // row 0 of glyph 115 spells 115
        EXPECT_EQ(font.codes[0], 0x20);
        EXPECT_EQ(font.codes[115], 0x20 + 115);
        EXPECT_EQ(font.names[7], "name 7");
    }
}

TEST(FontFile, GlyphsMayStandInAnyOrder) {
    auto lines = ValidFontLines();
    // Swap the blocks of glyphs 0 and 1 (header plus 20 rows each).
    std::vector<std::string> swapped{lines[0]};
    swapped.insert(swapped.end(), lines.begin() + 22, lines.begin() + 43);
    swapped.insert(swapped.end(), lines.begin() + 1, lines.begin() + 22);
    swapped.insert(swapped.end(), lines.begin() + 43, lines.end());
    auto parsed = ParseFontFile(Join(swapped), "font.txt");
    ASSERT_TRUE(parsed.font.has_value()) << parsed.error;
    EXPECT_EQ(parsed.font->glyphs[20], 0x01);
    EXPECT_EQ(parsed.font->codes[1], 0x21);
}

struct Refusal {
    const char* what;
    std::function<void(std::vector<std::string>&)> change;
    std::string message;
};

TEST(FontFile, RefusesBrokenFilesSayingWhereAndWhat) {
    const std::string at = "font.txt:";
    auto line = [](int number) { return std::to_string(number); };
    const std::vector<Refusal> cases{
        {"short row", [](auto& l) { l[RowLine(3, 5) - 1] = "#######"; },
         at + line(RowLine(3, 5)) + ":8: a glyph row has 8 pixels, this one 7"},
        {"long row", [](auto& l) { l[RowLine(3, 5) - 1] = "#########"; },
         at + line(RowLine(3, 5)) + ":9: a glyph row has 8 pixels, this one 9"},
        {"foreign pixel", [](auto& l) { l[RowLine(4, 0) - 1] = "##x....."; },
         at + line(RowLine(4, 0)) + ":3: 'x' is not a pixel ('#' set, '.' clear)"},
        {"19 rows", [](auto& l) { l.erase(l.begin() + RowLine(5, 7) - 1); },
         at + line(HeaderLine(6) - 1) + ":1: glyph 5 has 19 rows, a glyph has 20"},
        {"comment inside a glyph", [](auto& l) { l[RowLine(5, 2) - 1] = "; oops"; },
         at + line(RowLine(5, 2)) + ":1: glyph 5 has 2 rows, a glyph has 20"},
        {"file ends inside a glyph", [](auto& l) { l.pop_back(); },
         at + line(RowLine(115, 19)) + ":1: glyph 115 has 19 rows, a glyph has 20"},
        {"index twice", [](auto& l) { l[HeaderLine(7) - 1] = "glyph 6  0x27  seven"; },
         at + line(HeaderLine(7)) + ":7: glyph 6 is defined twice (first at line " +
             line(HeaderLine(6)) + ")"},
        {"code twice", [](auto& l) { l[HeaderLine(9) - 1] = "glyph 9  0x22  nine"; },
         at + line(HeaderLine(9)) + ":10: code 0x22 is already used by glyph 2 (line " +
             line(HeaderLine(2)) + ")"},
        {"glyph missing",
         [](auto& l) { l.erase(l.begin() + HeaderLine(40) - 1, l.begin() + HeaderLine(41) - 1); },
         at + line(RowLine(115, 19) - 21) + ":1: glyph 40 is missing"},
        {"index too big", [](auto& l) { l[HeaderLine(4) - 1] = "glyph 116 0x24 four"; },
         at + line(HeaderLine(4)) + ":7: glyph index 116 is outside 0..115"},
        {"index not a number", [](auto& l) { l[HeaderLine(4) - 1] = "glyph four 0x24 four"; },
         at + line(HeaderLine(4)) + ":7: expected a glyph index 0..115"},
        {"code without 0x", [](auto& l) { l[HeaderLine(4) - 1] = "glyph 4  24  four"; },
         at + line(HeaderLine(4)) + ":10: expected the CP437 code as 0xHH"},
        {"code not hexadecimal", [](auto& l) { l[HeaderLine(4) - 1] = "glyph 4  0xZ4  four"; },
         at + line(HeaderLine(4)) + ":12: expected a hexadecimal code"},
        {"negative code", [](auto& l) { l[HeaderLine(4) - 1] = "glyph 4  0x-b  four"; },
         at + line(HeaderLine(4)) + ":12: expected a hexadecimal code"},
        {"negative index", [](auto& l) { l[HeaderLine(4) - 1] = "glyph -4 0x24 four"; },
         at + line(HeaderLine(4)) + ":7: expected a glyph index 0..115"},
        {"code beyond a byte", [](auto& l) { l[HeaderLine(4) - 1] = "glyph 4  0x124  four"; },
         at + line(HeaderLine(4)) + ":10: code 0x124 does not fit in a byte"},
        {"no name", [](auto& l) { l[HeaderLine(4) - 1] = "glyph 4  0x24"; },
         at + line(HeaderLine(4)) + ":14: glyph 4 has no name"},
        {"stray text between glyphs",
         [](auto& l) { l.insert(l.begin() + HeaderLine(8) - 1, "hello"); },
         at + line(HeaderLine(8)) + ":1: expected a glyph header 'glyph INDEX 0xCODE NAME'"},
    };
    for (const auto& c : cases) {
        auto lines = ValidFontLines();
        c.change(lines);
        auto parsed = ParseFontFile(Join(lines), "font.txt");
        EXPECT_FALSE(parsed.font.has_value()) << c.what;
        EXPECT_EQ(parsed.error, c.message) << c.what;
    }
}

TEST(FontSource, DefinesTheFontAndTheTableByteForByte) {
    auto lines = ValidFontLines();
    lines[RowLine(3, 0) - 1] = "#.......";
    lines[RowLine(3, 19) - 1] = "########";
    lines[HeaderLine(84) - 1] = "glyph 84 0x74 \\";
    auto parsed = ParseFontFile(Join(lines), "font.txt");
    ASSERT_TRUE(parsed.font.has_value()) << parsed.error;
    std::string source = FontSource(*parsed.font, "assets/font/font.txt");

    EXPECT_EQ(source.substr(0, source.find('\n')),
              "// Generated from assets/font/font.txt by fontc. Do not edit.");
    EXPECT_NE(source.find("    // glyph 3, 0x23 (name 3)\n    0x80, 0x00, 0x00, 0x00, 0x00, 0x00, "
                          "0x00, 0x00, 0x00, "
                          "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF,\n"),
              std::string::npos);
    // A name ending in a backslash must not continue the comment onto the bytes.
    EXPECT_NE(source.find("// glyph 84, 0x74 (\\)\n    0x54,"), std::string::npos);
    EXPECT_NE(source.find(
                  "kCharTable{\n    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29,\n"),
              std::string::npos);
    EXPECT_NE(source.find("    0x8E, 0x8F, 0x90, 0x91, 0x92, 0x93,\n};"), std::string::npos);
}

// The program itself: on a fault it reports and leaves no output behind.
TEST(FontcProgram, WritesNothingForABrokenFileAndTheSourceForAGoodOne) {
    namespace fs = std::filesystem;
    const testing::TempFolder folder("fontc");
    const fs::path& dir = folder.path;
    auto lines = ValidFontLines();
    std::ofstream(dir / "good.txt") << Join(lines);
    lines[RowLine(1, 1) - 1] = "...";
    std::ofstream(dir / "bad.txt") << Join(lines);

    std::string bad = std::string(FONTC_PROGRAM) + " " + (dir / "bad.txt").string() + " " +
                      (dir / "bad.cpp").string() + " --sheet " + (dir / "bad.png").string() +
                      " 2>" + (dir / "err").string();
    EXPECT_NE(std::system(bad.c_str()), 0);
    EXPECT_FALSE(fs::exists(dir / "bad.cpp"));
    EXPECT_FALSE(fs::exists(dir / "bad.png"));
    const std::string message = testing::ReadFile(dir / "err");
    EXPECT_NE(message.find("bad.txt:" + std::to_string(RowLine(1, 1)) +
                           ":4: a glyph row has 8 pixels, this one 3"),
              std::string::npos)
        << message;

    std::string good = std::string(FONTC_PROGRAM) + " " + (dir / "good.txt").string() + " " +
                       (dir / "good.cpp").string() + " --sheet " + (dir / "good.png").string();
    EXPECT_EQ(std::system(good.c_str()), 0);
    EXPECT_TRUE(fs::exists(dir / "good.cpp"));
    EXPECT_GT(fs::file_size(dir / "good.png"), 100u);
}

} // namespace
} // namespace morva::fontc
