// What the build-time tools share: the indexed PNG reader, UTF-8, the font's
// characters in CP437.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "screen/font_data.h"
#include "tests/support/test_files.h"
#include "tests/support/test_png.h"
#include "tools/common/cp437.h"
#include "tools/common/indexed_png.h"
#include "tools/common/utf8.h"

namespace morva::tools {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteIndexedPng;

constexpr PngSize kRoomy{640, 480};

TEST(Utf8, DecodesUpToTheFirstMalformedSequence) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<char32_t> codePoints;
        std::optional<std::size_t> badByte;
    };
    const Case cases[] = {
        {"one to four bytes",
         "a\xC3\x85\xE2\x86\x92\xF0\x9F\x98\x80",
         {U'a', U'Å', U'→', 0x1F600},
         {}},
        {"each length's limits",
         "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF},
         {}},
        {"a byte no sequence starts with", "ab\xFF", {U'a', U'b'}, 2},
        {"a lone continuation byte", "\x80", {}, 0},
        {"cut short at the end", "a\xE2\x86", {U'a'}, 1},
        {"a continuation missing", "\xE2\x86x", {}, 0},
        {"an overlong blank", "x\xC0\xA0", {U'x'}, 1},
        {"an overlong three-byte form", "\xE0\x80\xA0", {}, 0},
        {"an overlong four-byte form", "\xF0\x80\x80\xA0", {}, 0},
        {"a surrogate", "\xED\xA0\x80", {}, 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {}, 0},
    };
    for (const Case& c : cases) {
        const Utf8Text text = DecodeUtf8(c.bytes);
        EXPECT_EQ(text.codePoints, c.codePoints) << c.what;
        EXPECT_EQ(text.badByte, c.badByte) << c.what;
    }
}

TEST(Utf8, EncodesWhatItDecodes) {
    const std::string bytes =
        "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF";
    std::string again;
    for (char32_t c : DecodeUtf8(bytes).codePoints)
        AppendUtf8(again, c);
    EXPECT_EQ(again, bytes);
    EXPECT_EQ(CodePointName(U'"'), "U+0022");
    EXPECT_EQ(CodePointName(0x1F600), "U+1F600");
}

// The table serves exactly the codes of the font's character table, both ways.
TEST(Cp437, HoldsExactlyTheFontsCharacters) {
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        const bool inFont =
            std::find(kCharTable.begin(), kCharTable.end(), byte) != kCharTable.end();
        const auto unicode = UnicodeFromCp437(byte);
        ASSERT_EQ(unicode.has_value(), inFont) << "code " << code;
        if (unicode) {
            EXPECT_EQ(Cp437FromUnicode(*unicode), byte) << "code " << code;
        }
    }
    EXPECT_EQ(Cp437FromUnicode(U'Å'), 0x8F);
    EXPECT_EQ(Cp437FromUnicode(U'═'), 0xCD);
    for (char32_t missing : {U'"', U'`', U'^', U'~', U'é', U'\t', char32_t{0x8F}})
        EXPECT_FALSE(Cp437FromUnicode(missing)) << CodePointName(missing);
}

TEST(IndexedPng, ReadsEveryDepthAndInterlacedPicturesEntryByEntry) {
    const TempFolder folder("tool-common-png");
    const int width = 7, height = 5;
    for (int depth : {1, 2, 4, 8}) {
        std::vector<std::uint8_t> entries(width * height);
        for (std::size_t i = 0; i < entries.size(); ++i)
            entries[i] = static_cast<std::uint8_t>((i * 5 + 1) % (1u << depth));
        for (int interlace : {PNG_INTERLACE_NONE, PNG_INTERLACE_ADAM7}) {
            const auto path =
                folder / ("p" + std::to_string(depth) + "-" + std::to_string(interlace) + ".png");
            WriteIndexedPng(path, width, height, entries, depth, interlace);
            const IndexedPng read = ReadIndexedPng(path.string(), kRoomy);
            ASSERT_TRUE(read.ok) << read.error;
            EXPECT_EQ(read.image.width, width);
            EXPECT_EQ(read.image.height, height);
            EXPECT_EQ(read.image.pixels, entries)
                << "depth " << depth << " interlace " << interlace;
            EXPECT_EQ(read.image.At(6, 4), entries.back());
            EXPECT_TRUE(read.headerRead);
            EXPECT_EQ(read.colourType, kPaletteColourType);
            EXPECT_EQ(read.bitDepth, depth);
        }
    }
}

TEST(IndexedPng, GivesTheHeaderOfWhatItRefusesOnceItIsRead) {
    const TempFolder folder("tool-common-png-refused");
    testing::WritePng(folder / "rgb.png", 2, 2, std::vector<std::uint8_t>(12, 9),
                      {PNG_COLOR_TYPE_RGB, 8});
    const IndexedPng rgb = ReadIndexedPng((folder / "rgb.png").string(), kRoomy);
    EXPECT_FALSE(rgb.ok);
    EXPECT_EQ(rgb.error, "not an indexed PNG (it is RGB)");
    EXPECT_TRUE(rgb.headerRead);
    EXPECT_EQ(rgb.colourType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(rgb.bitDepth, 8);

    // Pixel data cut off after the header: damaged, but the header is known.
    WriteIndexedPng(folder / "whole.png", 64, 64, std::vector<std::uint8_t>(64 * 64, 3), 4);
    const std::string whole = ReadFile(folder / "whole.png");
    folder.Write("cut.png", std::string_view(whole).substr(0, whole.size() - 40));
    const IndexedPng cut = ReadIndexedPng((folder / "cut.png").string(), kRoomy);
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.error, "damaged PNG data");
    EXPECT_TRUE(cut.headerRead);
    EXPECT_EQ(cut.bitDepth, 4);
    // Asked for 8 bits, the same file is refused after its header, its pixel data unread.
    const IndexedPng four = ReadIndexedPng((folder / "cut.png").string(), kRoomy, 8);
    EXPECT_EQ(four.error, "not an indexed PNG of 8 bits per pixel (it has 4)");
    EXPECT_TRUE(four.headerRead);
    EXPECT_TRUE(ReadIndexedPng((folder / "whole.png").string(), kRoomy, 4).ok);

    folder.Write("short.png", std::string_view(whole).substr(0, 12));
    const IndexedPng headless = ReadIndexedPng((folder / "short.png").string(), kRoomy);
    EXPECT_EQ(headless.error, "damaged PNG data");
    EXPECT_FALSE(headless.headerRead);
    EXPECT_EQ(ReadIndexedPng((folder / "none.png").string(), kRoomy).error,
              "cannot be opened (No such file or directory)");
}

// A header that asks for far more than the tool's picture is refused from the
// header alone: no room for its pixels is made (under the sanitizers a terabyte
// would abort the test), and so is one within libpng's limits but larger than asked.
TEST(IndexedPng, RefusesAPictureLargerThanAskedBeforeMakingRoomForIt) {
    const TempFolder folder("tool-common-png-huge");
    struct Case {
        std::uint32_t width, height;
        const char* error;
    };
    for (const Case& c :
         {Case{1000000, 1000000,
               "the image is 1000000x1000000, larger than the "
               "640x480 it may be"},
          Case{30000, 30000,
               "the image is 30000x30000, larger than the 640x480 "
               "it may be"},
          Case{641, 480, "the image is 641x480, larger than the 640x480 it may be"}}) {
        const std::string bytes = testing::PngWithHeaderOnly(c.width, c.height);
        folder.Write("huge.png", bytes);
        const IndexedPng read = ReadIndexedPng((folder / "huge.png").string(), kRoomy);
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.error, c.error);
        EXPECT_TRUE(read.image.pixels.empty());
    }
    EXPECT_LT(testing::PngWithHeaderOnly(1000000, 1000000).size(), 140u);
    // The header alone of a picture that fits: its data is then found damaged (the
    // largest from its size alone, as no 100 bytes can inflate to its 307,680).
    for (const auto& [width, height] : {std::pair{64u, 64u}, std::pair{640u, 480u}}) {
        folder.Write("small.png", testing::PngWithHeaderOnly(width, height));
        EXPECT_EQ(ReadIndexedPng((folder / "small.png").string(), kRoomy).error,
                  "damaged PNG data");
    }
}

} // namespace
} // namespace morva::tools
