// introc: what it refuses in the intro picture and the title strip, how it reads
// PNG files, and that the built-in data is laid out as the program reads it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "flow/intro_assets.h"
#include "platform/files/png_file.h"
#include "tests/support/test_files.h"
#include "tests/support/test_png.h"
#include "tools/introc/indexed_png.h"
#include "tools/introc/intro_checks.h"

namespace morva::introc {
namespace {

namespace fs = std::filesystem;

// All pixels are entry 0, so for the picture check a blank of another size has its size as the
// only fault.
IndexedImage Blank(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 0)};
}
// x and y must lie inside the image, which is stored row after row: in the 266 wide strip pixel
// 5,3 is byte 3 * 266 + 5 = 803.
void Set(IndexedImage& image, int x, int y, int entry) {
    image.pixels[static_cast<std::size_t>(y * image.width + x)] = static_cast<std::uint8_t>(entry);
}

// A sound picture: every entry 0..21 somewhere inside the black frame.
IndexedImage GoodPicture() {
    IndexedImage picture = Blank(300, 100);
    // The loops stop one pixel short of each edge, which leaves the outermost rows and columns at
    // entry 0 as CheckPicture demands. The sum runs through 0..21 along each row: pixel 10,20 gets
    // 30 % 22 = 8.
    for (int y = 1; y < 99; ++y)
        for (int x = 1; x < 299; ++x)
            Set(picture, x, y, (x + y) % 22);
    return picture;
}

// A sound strip: letter n a block 30 wide from its start, in all of its seven entries.
IndexedImage GoodStrip() {
    IndexedImage strip = Blank(266, 24);
    // Letter n owns entries 22 + 7n to 28 + 7n, so letter 0 has 22..28 and letter 7 has 71..77.
    // Rows 0, 1, 22 and 23 stay blank, and some strip cases plant a stray pixel there.
    for (int n = 0; n < 8; ++n)
        for (int y = 2; y < 22; ++y)
            for (int x = 0; x < 30; ++x)
                Set(strip, kLetterStarts[n] + x, y, 22 + 7 * n + (x + y) % 7);
    return strip;
}

// spoil may change single pixels or replace the whole image. message need only be a part of the
// refusal, so a case can leave out the file name or the end of the sentence.
struct Case {
    const char* what;
    std::function<void(IndexedImage&)> spoil;
    const char* message; // what the refusal must say; empty: accepted
};

// Each case spoils a sound image; the check must then accept it or say the message.
template <std::size_t N>
void ExpectVerdicts(const Case (&cases)[N], IndexedImage (*sound)(),
                    std::string (*check)(const IndexedImage&, const std::string&),
                    const std::string& file) {
    for (const Case& c : cases) {
        // A new image for each case keeps one case's fault from carrying over into the next.
        IndexedImage image = sound();
        c.spoil(image);
        const std::string problem = check(image, file);
        // Acceptance needs its own branch: an empty message is found at position 0 of any string,
        // so the search below would pass whatever the check said.
        if (*c.message == '\0') {
            EXPECT_EQ(problem, "") << c.what;
        } else {
            EXPECT_NE(problem.find(c.message), std::string::npos) << c.what << ": " << problem;
        }
    }
}

TEST(IntrocChecks, RefusesEveryPictureFaultNamingThePixelAndEntry) {
    // Entry 22 is the first above the limit, and 298,98 is the last pixel inside the frame. The
    // frame cases use entries from 1 to 21, which are allowed further in, so only the rule for the
    // outermost pixels can refuse them.
    const Case cases[] = {
        {"sound", [](IndexedImage&) {}, ""},
        {"entry above 21", [](IndexedImage& p) { Set(p, 10, 20, 22); },
         "pic.png: pixel 10,20 is entry 22"},
        {"entry 255", [](IndexedImage& p) { Set(p, 298, 98, 255); }, "pixel 298,98 is entry 255"},
        {"left column", [](IndexedImage& p) { Set(p, 0, 50, 3); },
         "pixel 0,50 is entry 3; the outermost"},
        {"right column", [](IndexedImage& p) { Set(p, 299, 1, 1); }, "pixel 299,1 is entry 1"},
        {"top row", [](IndexedImage& p) { Set(p, 150, 0, 21); }, "pixel 150,0 is entry 21"},
        {"bottom row", [](IndexedImage& p) { Set(p, 7, 99, 9); }, "pixel 7,99 is entry 9"},
        {"too wide", [](IndexedImage& p) { p = Blank(301, 100); },
         "pic.png: the image is 301x100, it must be 300x100"},
        {"too low", [](IndexedImage& p) { p = Blank(300, 99); }, "the image is 300x99"},
    };
    ExpectVerdicts(cases, GoodPicture, CheckPicture, "pic.png");
}

TEST(IntrocChecks, RefusesEveryStripFaultNamingThePixelAndEntry) {
    // Entries just outside a range are tried from both sides: 21 lies below letter 0's 22..28 and
    // 78 above letter 7's 71..77. Entry 22 at 33,0 is refused for its place, since that column
    // belongs to letter 1, whose entries start at 29.
    const Case cases[] = {
        {"sound", [](IndexedImage&) {}, ""},
        {"letters 30 to 36 wide",
         [](IndexedImage& s) {
             // Letter 0's block ends at column 29, so columns 30 to 32 make it 33 wide and leave
             // no gap before letter 1 at 33.
             for (int x = 30; x < 33; ++x)
                 Set(s, x, 5, 22); // letter 0 to its neighbour
             for (int x = 198; x < 234; ++x)
                 Set(s, x, 5, 64); // letter 6, 36 wide
         },
         ""},
        {"another letter's entry", [](IndexedImage& s) { Set(s, 40, 10, 22); },
         "strip.png: pixel 40,10 is entry 22; letter 1 may use entries 0 and 29..35 only"},
        {"entry below the letter's", [](IndexedImage& s) { Set(s, 5, 3, 21); },
         "pixel 5,3 is entry 21; letter 0"},
        {"entry above the letter's", [](IndexedImage& s) { Set(s, 240, 3, 78); },
         "pixel 240,3 is entry 78; letter 7 may use entries 0 and 71..77"},
        {"letter 0 into letter 1's start", [](IndexedImage& s) { Set(s, 33, 0, 22); },
         "pixel 33,0 is entry 22; letter 1"},
        {"between letters 6 and 7", [](IndexedImage& s) { Set(s, 234, 12, 64); },
         "pixel 234,12 is entry 64; between the letters"},
        {"a late start",
         [](IndexedImage& s) {
             // The whole column has to go, since one pixel left in it would still make the letter
             // begin at 99.
             for (int y = 0; y < 24; ++y)
                 Set(s, 99, y, 0);
         },
         "letter 3 begins at x = 100, it must begin at x = 99"},
        {"too narrow",
         [](IndexedImage& s) {
             // Letter 7's block covers columns 236 to 265, so 29 remain without the last one.
             for (int y = 0; y < 24; ++y)
                 Set(s, 265, y, 0);
         },
         "letter 7 is 29 pixels wide"},
        {"no letter",
         [](IndexedImage& s) {
             for (int y = 0; y < 24; ++y)
                 for (int x = 132; x < 165; ++x)
                     Set(s, x, y, 0);
         },
         "letter 4 has no pixel"},
        {"wrong size", [](IndexedImage& s) { s = Blank(266, 25); },
         "the image is 266x25, it must be 266x24"},
    };
    ExpectVerdicts(cases, GoodStrip, CheckStrip, "strip.png");
}

class IntrocFiles : public ::testing::Test {
  protected:
    // An indexed PNG of the image at the given bit depth.
    std::string WriteIndexed(const std::string& name, const IndexedImage& image, int bitDepth = 8) {
        const std::string path = (folder_ / name).string();
        testing::WriteIndexedPng(path, image.width, image.height, image.pixels, bitDepth);
        return path;
    }

    // Returns the tool's exit code. What it wrote to stderr passes through a file that each run
    // starts anew, so errors holds the messages of this run only.
    int RunIntroc(const std::string& picture, const std::string& strip, const std::string& out,
                  std::string& errors) {
        const std::string errorFile = (folder_ / "stderr.txt").string();
        // INTROC_PATH has to be a string literal, as it is joined to the quotes beside it at
        // compile time. The single quotes keep a path with spaces together as one argument.
        const std::string command = "'" INTROC_PATH "' '" + picture + "' '" + strip + "' '" + out +
                                    "' 2>'" + errorFile + "'";
        const int code = testing::RunCommand(command);
        errors = testing::ReadFile(errorFile);
        return code;
    }

    const testing::TempFolder folder_{"introc-" + testing::CurrentTestName()};
};

TEST_F(IntrocFiles, ReadsIndexedPngsOfAnyDepthAndRefusesOthers) {
    // Entries 0..14 fit in 4 bits, so one image serves both depths. The odd width matters at depth
    // 4: a row takes 20 bits, which PNG pads to 3 bytes, and a reader that did not skip the
    // padding would get the later rows wrong.
    IndexedImage small = Blank(5, 3);
    for (int i = 0; i < 15; ++i)
        small.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    for (int depth : {4, 8}) {
        const ReadResult read =
            ReadIndexedPng(WriteIndexed("small" + std::to_string(depth) + ".png", small, depth));
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.image.width, 5);
        EXPECT_EQ(read.image.height, 3);
        EXPECT_EQ(read.image.pixels, small.pixels) << "depth " << depth;
    }

    std::string error;
    const std::string rgb = (folder_ / "rgb.png").string();
    ASSERT_TRUE(WritePngRgb(rgb, 2, 2, std::vector<std::uint8_t>(12, 9), error)) << error;
    EXPECT_EQ(ReadIndexedPng(rgb).error, rgb + ": not an indexed PNG (it is RGB)");
    const std::string text = (folder_ / "text.png").string();
    std::ofstream(text) << "not a picture at all";
    EXPECT_EQ(ReadIndexedPng(text).error, text + ": not a PNG file");
    const std::string cut = (folder_ / "cut.png").string();
    {
        const std::string whole = WriteIndexed("whole.png", GoodStrip());
        const std::string bytes = testing::ReadFile(whole);
        // Half the file still has the PNG signature at its front, so the reader must notice the
        // damage further in. The block closes the stream before the file is read; otherwise bytes
        // could still wait in its buffer.
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    EXPECT_EQ(ReadIndexedPng(cut).error, cut + ": damaged PNG data");
    EXPECT_FALSE(ReadIndexedPng((folder_ / "missing.png").string()).ok);
}

TEST_F(IntrocFiles, WritesNothingWhenAnInputIsRefused) {
    // All three runs share this path, and the accepted one must come last: its file would make the
    // checks for absence fail.
    const std::string out = (folder_ / "intro.cpp").string();
    IndexedImage badPicture = GoodPicture();
    Set(badPicture, 120, 40, 30);
    std::string errors;
    EXPECT_EQ(RunIntroc(WriteIndexed("p.png", badPicture), WriteIndexed("s.png", GoodStrip()), out,
                        errors),
              1);
    EXPECT_NE(errors.find("p.png: pixel 120,40 is entry 30"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(out));

    IndexedImage badStrip = GoodStrip();
    Set(badStrip, 265, 23, 22);
    EXPECT_EQ(RunIntroc(WriteIndexed("p.png", GoodPicture()), WriteIndexed("s.png", badStrip), out,
                        errors),
              1);
    EXPECT_NE(errors.find("s.png: pixel 265,23 is entry 22; letter 7"), std::string::npos)
        << errors;
    EXPECT_FALSE(fs::exists(out));

    // The same call with two sound images shows that the earlier refusals came from the planted
    // pixels, not from the paths or the command.
    EXPECT_EQ(RunIntroc(WriteIndexed("p.png", GoodPicture()), WriteIndexed("s.png", GoodStrip()),
                        out, errors),
              0)
        << errors;
    EXPECT_TRUE(fs::exists(out));
}

TEST(IntrocOutput, BuiltInPictureIsColumnAfterColumnAndStripRowAfterRow) {
    const ReadResult picture = ReadIndexedPng(INTRO_ASSETS_DIR "/intro_picture.png");
    const ReadResult strip = ReadIndexedPng(INTRO_ASSETS_DIR "/title_strip.png");
    ASSERT_TRUE(picture.ok && strip.ok) << picture.error << strip.error;
    // The PNG's pixels run row after row, the built-in picture column after column: pixel 2,5 is
    // at 5 * 300 + 2 = 1502 in the one and at 2 * 100 + 5 = 205 in the other.
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 100; ++y)
            ASSERT_EQ(kIntroPicture[static_cast<std::size_t>(x * 100 + y)], picture.image.At(x, y))
                << x << "," << y;
    EXPECT_TRUE(
        std::equal(strip.image.pixels.begin(), strip.image.pixels.end(), kTitleStrip.begin()));
    // Both are the pictures they should be, not blanks.
    EXPECT_GT(std::count_if(kIntroPicture.begin(), kIntroPicture.end(),
                            [](std::uint8_t v) { return v != 0; }),
              20000);
    // No two letters share an entry, so counting over the whole strip needs no column limits.
    for (int n = 0; n < 8; ++n)
        EXPECT_GT(std::count_if(kTitleStrip.begin(), kTitleStrip.end(),
                                [n](std::uint8_t v) { return v >= 22 + 7 * n && v <= 28 + 7 * n; }),
                  200)
            << "letter " << n;
}

} // namespace
} // namespace morva::introc
