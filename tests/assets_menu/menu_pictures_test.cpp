// The built-in menu pictures: the rules the screen's drawing relies on, and the header's layout.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screen/menu_pictures.h"

namespace morva {
namespace {

bool Bit(std::uint8_t byte, int x) {
    return (byte & (0x80 >> (x % 8))) != 0;
}

// The colour index of pixel (x, y) as the adapter would show it after the pictures are drawn.
int Plane(int plane, int x, int y) {
    int column = x / 8;
    if (plane < 2) {
        std::size_t at =
            static_cast<std::size_t>((y / 60) * 9600 + plane * 4800 + (y % 60) * 80 + column);
        return Bit(kMenuBackground[at], x);
    }
    if (y >= 35) return 0;
    std::size_t at = static_cast<std::size_t>((plane - 2) * 2800 + y * 80 + column);
    return Bit(kHeaderArt[at], x);
}
int Entry(int x, int y) {
    return Plane(0, x, y) + 2 * Plane(1, x, y) + 4 * Plane(2, x, y) + 8 * Plane(3, x, y);
}

TEST(MenuPictures, HeaderHasPlaneTwoEverywhereAndPlaneThreeOnlyInItsDarkShade) {
    for (int y = 0; y < 35; ++y) {
        for (int x = 0; x < 640; ++x) {
            ASSERT_TRUE(Plane(2, x, y)) << x << "," << y;
            if (Plane(3, x, y)) {
                ASSERT_EQ(Entry(x, y), 13) << x << "," << y;
            }
        }
    }
}

TEST(MenuPictures, HeaderLineAreaIsACheckerboardOfTheTwoDeeperGolds) {
    for (int y = 7; y <= 26; ++y) {
        for (int x = 24; x <= 311; ++x) {
            ASSERT_FALSE(Plane(3, x, y)) << x << "," << y;
            int entry = Entry(x, y);
            ASSERT_TRUE(entry == 6 || entry == 7) << x << "," << y << " entry " << entry;
            if (x > 24) {
                ASSERT_NE(entry, Entry(x - 1, y)) << x << "," << y;
            }
            if (y > 7) {
                ASSERT_NE(entry, Entry(x, y - 1)) << x << "," << y;
            }
        }
    }
}

TEST(MenuPictures, HeaderIsARaisedBarOverTwoBlackRows) {
    for (int x = 0; x < 640; ++x) {
        EXPECT_EQ(Entry(x, 0), 5) << "top edge, pixel " << x;
        for (int y : {31, 32})
            EXPECT_EQ(Entry(x, y), 13) << "dark rows, pixel " << x;
        for (int y : {33, 34})
            EXPECT_EQ(Entry(x, y), 4) << "black rows, pixel " << x;
    }
    for (int y = 2; y <= 30; ++y) {
        EXPECT_EQ(Entry(0, y), 5) << "left edge, row " << y;
        EXPECT_EQ(Entry(639, y), 13) << "right edge, row " << y;
    }
    // The sunken title field: dark above and left, light below and right.
    for (int x = 24; x <= 311; ++x) {
        EXPECT_EQ(Entry(x, 6), 13) << "field's top edge, pixel " << x;
        EXPECT_EQ(Entry(x, 27), 5) << "field's bottom edge, pixel " << x;
    }
    for (int y = 7; y <= 26; ++y) {
        EXPECT_EQ(Entry(16, y), 13) << "field's left edge, row " << y;
        EXPECT_EQ(Entry(319, y), 5) << "field's right edge, row " << y;
    }
}

TEST(MenuPictures, IssueAndDateStandRaisedAtTheRight) {
    // Lettering: a light face, a dark edge and a black shadow, between pixels 359 and
    // 599 and nowhere else in the bar outside the title field and the bar's own edges.
    // The black shadow is what makes it read against the bar's mid gold at a glance.
    int light = 0, dark = 0, black = 0;
    for (int y = 2; y <= 30; ++y) {
        for (int x = 2; x <= 637; ++x) {
            if (x >= 16 && x <= 319 && y >= 6 && y <= 27) continue;
            int entry = Entry(x, y);
            if (entry == 6) continue;
            EXPECT_TRUE(x >= 359 && x <= 599) << "lettering outside its place at " << x << "," << y;
            light += entry == 5;
            dark += entry == 13;
            black += entry == 4;
        }
    }
    EXPECT_GT(light, 1000) << "the lettering's face is the light gold";
    EXPECT_GT(dark, 100);
    EXPECT_GT(black, 300);
}

// Every letter of "No. 2" and "June 1993", with its edge and shadow, stands apart from
// its neighbours: a column of plain bar gold between any two, so that no two letters
// run together at one pixel per pixel.
TEST(MenuPictures, IssueAndDateLettersStandApart) {
    const std::string letters = "No.2June1993";
    std::vector<std::pair<int, int>> runs; // first and last column of each letter
    for (int x = 359; x <= 599; ++x) {
        bool lettering = false;
        for (int y = 2; y <= 30; ++y)
            lettering = lettering || Entry(x, y) != 6;
        if (!lettering) continue;
        if (!runs.empty() && runs.back().second == x - 1) {
            runs.back().second = x;
        } else {
            runs.emplace_back(x, x);
        }
    }
    ASSERT_EQ(runs.size(), letters.size()) << "letters that touch run together";
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_GE(runs[i].second - runs[i].first, 3)
            << "letter '" << letters[i] << "' at " << runs[i].first << " is a sliver";
    }
}

TEST(MenuPictures, BackgroundUsesAllFourTealShadesAndTheWindowRowsAreCalm) {
    std::array<int, 4> uses{};
    for (int y = 35; y < 480; ++y) {
        for (int x = 0; x < 640; ++x)
            ++uses[static_cast<std::size_t>(Entry(x, y))];
    }
    for (int entry = 0; entry < 4; ++entry)
        EXPECT_GT(uses[static_cast<std::size_t>(entry)], 1000) << entry;
    // Behind the text no pixel differs from all four of its neighbours: no speckle.
    int lonely = 0;
    for (int y = 39; y < 477; ++y) {
        for (int x = 17; x < 623; ++x) {
            int e = Entry(x, y);
            lonely += e != Entry(x - 1, y) && e != Entry(x + 1, y) && e != Entry(x, y - 1) &&
                      e != Entry(x, y + 1);
        }
    }
    EXPECT_EQ(lonely, 0);
}

} // namespace
} // namespace morva
