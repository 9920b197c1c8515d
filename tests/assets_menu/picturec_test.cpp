// picturec: the menu picture's rules, its split into bit planes, and reading PNG files.
#include <gtest/gtest.h>

#include <png.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/test_files.h"
#include "tests/support/test_png.h"
#include "tools/picturec/menu_picture.h"
#include "tools/picturec/png_reader.h"

namespace morva::picturec {
namespace {

// A picture that keeps every rule: the header all entry 6, the rest entry 0.
IndexedImage ValidPicture() {
    IndexedImage image{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight, 0)};
    for (int i = 0; i < kWidth * kHeaderRows; ++i)
        image.pixels[static_cast<std::size_t>(i)] = 6;
    return image;
}

void Set(IndexedImage& image, int x, int y, int entry) {
    image.pixels[static_cast<std::size_t>(y * image.width + x)] = static_cast<std::uint8_t>(entry);
}

TEST(MenuPicture, AcceptsEveryEntryWhereItIsAllowed) {
    struct Pixel {
        int x, y, entry;
    };
    const std::vector<Pixel> allowed{
        {0, 35, 3},  {639, 479, 1}, {100, 200, 2}, // the background's four shades
        {0, 0, 4},   {639, 34, 13}, {5, 20, 5},    {600, 10, 7},
        {23, 7, 13}, {312, 26, 13}, {24, 6, 5},    {311, 27, 4}, // just outside the header line
        {24, 7, 7},  {311, 26, 6},                               // inside it, the two deeper golds
    };
    for (const auto& p : allowed) {
        IndexedImage image = ValidPicture();
        Set(image, p.x, p.y, p.entry);
        EXPECT_EQ(CheckMenuPicture(image), "") << p.x << "," << p.y << " entry " << p.entry;
    }
}

TEST(MenuPicture, RefusesABrokenRuleNamingThePixelAndEntry) {
    struct Case {
        int x, y, entry;
        std::string message;
    };
    const std::string below = "rows 35..479 may use only entries 0..3";
    const std::string header = "rows 0..34 may use only entries 4, 5, 6, 7 and 13";
    const std::string line =
        "the header line's area (rows 7..26, pixels 24..311) may use only entries 6 and 7";
    const std::vector<Case> cases{
        {10, 35, 4, "pixel 10,35 has entry 4; " + below},
        {639, 479, 13, "pixel 639,479 has entry 13; " + below},
        {0, 0, 3, "pixel 0,0 has entry 3; " + header},     // no plane 2
        {5, 34, 12, "pixel 5,34 has entry 12; " + header}, // plane 3 without plane 0
        {600, 2, 15, "pixel 600,2 has entry 15; " + header},
        {639, 6, 8, "pixel 639,6 has entry 8; " + header},
        {24, 7, 13, "pixel 24,7 has entry 13; " + line},
        {311, 26, 5, "pixel 311,26 has entry 5; " + line},
        {100, 15, 4, "pixel 100,15 has entry 4; " + line},
    };
    for (const auto& c : cases) {
        IndexedImage image = ValidPicture();
        Set(image, c.x, c.y, c.entry);
        EXPECT_EQ(CheckMenuPicture(image), c.message);
    }
    for (auto [w, h] : {std::pair{639, 480}, std::pair{640, 481}, std::pair{320, 200}}) {
        IndexedImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h), 0)};
        EXPECT_EQ(CheckMenuPicture(image), "the picture is " + std::to_string(w) + "x" +
                                               std::to_string(h) + ", the menu screen is 640x480");
    }
}

template <std::size_t N> int SetBits(const std::array<std::uint8_t, N>& bytes) {
    int count = 0;
    for (auto b : bytes)
        count += std::popcount(b);
    return count;
}

TEST(MenuPicture, SplitsEachEntryIntoItsPlanesStripByStrip) {
    IndexedImage image{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight, 0)};
    Set(image, 0, 0, 13);   // planes 0, 2, 3
    Set(image, 7, 0, 6);    // planes 1, 2
    Set(image, 15, 34, 15); // all four, the header's last row
    Set(image, 8, 59, 3);   // planes 0, 1: strip 0's last row
    Set(image, 639, 60, 1); // plane 0: strip 1's first row, rightmost pixel
    Set(image, 9, 479, 2);  // plane 1: strip 7's last row
    MenuPictures planes = SplitPlanes(image);

    const std::vector<std::pair<std::size_t, std::uint8_t>> background{
        {0, 0x80},                             // plane 0, row 0
        {4800, 0x01},                          // plane 1, row 0
        {34 * 80 + 1, 0x01},                   // plane 0, row 34
        {4800 + 34 * 80 + 1, 0x01},            // plane 1, row 34
        {59 * 80 + 1, 0x80},                   // plane 0, row 59
        {4800 + 59 * 80 + 1, 0x80},            // plane 1, row 59
        {9600 + 79, 0x01},                     // strip 1 plane 0, row 60
        {7 * 9600 + 4800 + 59 * 80 + 1, 0x40}, // strip 7 plane 1, row 479
    };
    for (auto [at, value] : background)
        EXPECT_EQ(planes.background[at], value) << "background byte " << at;
    EXPECT_EQ(SetBits(planes.background), 8);

    const std::vector<std::pair<std::size_t, std::uint8_t>> header{
        {0, 0x81},                  // plane 2, row 0: both pixels
        {2800, 0x80},               // plane 3, row 0: the dark shade only
        {34 * 80 + 1, 0x01},        // plane 2, row 34
        {2800 + 34 * 80 + 1, 0x01}, // plane 3, row 34
    };
    for (auto [at, value] : header)
        EXPECT_EQ(planes.header[at], value) << "header byte " << at;
    EXPECT_EQ(SetBits(planes.header), 5);
}

TEST(MenuPicture, SourceDefinesBothPicturesInOrder) {
    IndexedImage image = ValidPicture();
    Set(image, 0, 0, 13);
    std::string source = PicturesSource(SplitPlanes(image), "assets/menu/menu_screen.png");
    EXPECT_EQ(source.substr(0, source.find('\n')),
              "// Generated from assets/menu/menu_screen.png by picturec. Do not edit.");
    std::size_t background = source.find("kMenuBackground{\n    0x80, 0x00,");
    std::size_t header = source.find("kHeaderArt{\n    0xFF, 0xFF,");
    ASSERT_NE(background, std::string::npos);
    ASSERT_NE(header, std::string::npos);
    EXPECT_LT(background, header);
    // All 76800 bytes of the background stand before the header art.
    std::size_t bytes = 0;
    for (std::size_t at = source.find("0x", background); at < header;
         at = source.find("0x", at + 1))
        ++bytes;
    EXPECT_EQ(bytes, 76800u);
}

void WritePng(const std::string& path, int width, int height, int colourType, int depth,
              const std::vector<std::uint8_t>& samples) {
    testing::WritePng(path, width, height, samples, {colourType, depth});
}

class PngReading : public ::testing::Test {
  protected:
    std::string Path(const char* name) const { return (folder_ / name).string(); }
    const testing::TempFolder folder_{"picturec"};
};

TEST_F(PngReading, ReadsTheEntriesOfAnIndexedPicture) {
    WritePng(Path("small.png"), 3, 2, PNG_COLOR_TYPE_PALETTE, 8, {0, 5, 13, 15, 7, 1});
    ReadResult read = ReadIndexedPng(Path("small.png"));
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.image.width, 3);
    EXPECT_EQ(read.image.height, 2);
    EXPECT_EQ(read.image.pixels, (std::vector<std::uint8_t>{0, 5, 13, 15, 7, 1}));
}

TEST_F(PngReading, RefusesWhatIsNotAnIndexedPictureOfEightBits) {
    WritePng(Path("rgb.png"), 2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6});
    WritePng(Path("grey.png"), 2, 1, PNG_COLOR_TYPE_GRAY, 8, {1, 2});
    WritePng(Path("four_bits.png"), 2, 1, PNG_COLOR_TYPE_PALETTE, 4, {1, 2});
    std::ofstream(Path("text.png")) << "not a picture at all";
    const std::vector<std::pair<const char*, std::string>> cases{
        {"rgb.png", "not an indexed PNG of 8 bits per pixel (colour type 2, bit depth 8)"},
        {"grey.png", "not an indexed PNG of 8 bits per pixel (colour type 0, bit depth 8)"},
        {"four_bits.png", "not an indexed PNG of 8 bits per pixel (colour type 3, bit depth 4)"},
        {"text.png", "not a PNG file"},
        {"missing.png", "cannot be opened (No such file or directory)"},
    };
    for (const auto& [name, message] : cases)
        EXPECT_EQ(ReadIndexedPng(Path(name)).error, message) << name;
}

TEST_F(PngReading, TheProgramWritesNothingForABrokenPicture) {
    std::vector<std::uint8_t> rows(kWidth * kHeight, 0);
    for (int i = 0; i < kWidth * kHeaderRows; ++i)
        rows[static_cast<std::size_t>(i)] = 6;
    rows[static_cast<std::size_t>(200 * kWidth + 30)] = 9;
    WritePng(Path("bad.png"), kWidth, kHeight, PNG_COLOR_TYPE_PALETTE, 8, rows);
    std::string command = std::string(PICTUREC_PROGRAM) + " " + Path("bad.png") + " " +
                          Path("out.cpp") + " 2>" + Path("err");
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(Path("out.cpp")));
    const std::string message = testing::ReadFile(Path("err"));
    EXPECT_EQ(message, Path("bad.png") +
                           ": pixel 30,200 has entry 9; rows 35..479 may use only entries 0..3\n");

    rows[static_cast<std::size_t>(200 * kWidth + 30)] = 3;
    WritePng(Path("good.png"), kWidth, kHeight, PNG_COLOR_TYPE_PALETTE, 8, rows);
    command = std::string(PICTUREC_PROGRAM) + " " + Path("good.png") + " " + Path("out.cpp");
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(Path("out.cpp")));
}

} // namespace
} // namespace morva::picturec
