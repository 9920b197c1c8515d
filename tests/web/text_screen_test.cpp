/*
 * Feeds console bytes to a fresh TextScreen and compares the resulting rows and cursor with what a
 * terminal would show. The table cases each make one Write and then read the cells back through
 * Row. A separate test writes past the bottom of the 25-row screen to check scrolling.
 */
#include "platform/web/text_screen.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace morva {
namespace {

// Cells are one run of 80 per row, so row 1 starts at index 80. Trailing blanks are cut, which
// lets the expected text be written without padding.
std::string Row(const TextScreen& screen, int row) {
    const auto& cells = screen.Cells();
    std::string line(cells.begin() + row * 80, cells.begin() + row * 80 + 80);
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

struct ScreenCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> rows; // the first rows as they must read
    int cursorRow;
    int cursorColumn;
};

// Names the case in test listings and failures.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.what;
}

class TextScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(TextScreens, ShowTheBytesAsTheTerminalDoes) {
    const ScreenCase& c = GetParam();
    TextScreen screen;
    screen.Write(c.bytes);
    for (std::size_t r = 0; r < c.rows.size(); ++r)
        EXPECT_EQ(Row(screen, static_cast<int>(r)), c.rows[r]) << c.what << ", row " << r;
    EXPECT_EQ(screen.CursorRow(), c.cursorRow) << c.what;
    EXPECT_EQ(screen.CursorColumn(), c.cursorColumn) << c.what;
}

// Columns count from 0: in the tab case 'a' leaves the cursor at 1, the tab moves it to 8 and 'b'
// leaves it at 9. The full-line case needs the wrap held back until another character arrives;
// wrapping at once would let the line feed move down a second row and put 'x' on row 2.
INSTANTIATE_TEST_SUITE_P(
    ConsoleBytes, TextScreens,
    ::testing::Values(
        ScreenCase{"the program's LF CR line ends", "ab\n\rcd", {"ab", "cd"}, 1, 2},
        ScreenCase{"CR LF line ends", "ab\r\ncd", {"ab", "cd"}, 1, 2},
        ScreenCase{"a line feed alone keeps the column", "ab\ncd", {"ab", "  cd"}, 1, 4},
        ScreenCase{"backspace steps back over a character", "abc\bX", {"abX"}, 0, 3},
        ScreenCase{"backspace stops at the first column", "\b\bA", {"A"}, 0, 1},
        ScreenCase{"tab goes to the next multiple of eight", "a\tb", {"a       b"}, 0, 9},
        ScreenCase{"the bell shows nothing", "\aY\a", {"Y"}, 0, 1},
        ScreenCase{"a code page 437 byte is a character", "\xDB\xB0", {"\xDB\xB0"}, 0, 2},
        ScreenCase{"a full line and its line end make no empty line",
                   std::string(80, '=') + "\r\nx",
                   {std::string(80, '='), "x"},
                   1,
                   1},
        ScreenCase{"the 81st character starts the next line",
                   std::string(80, 'a') + "b",
                   {std::string(80, 'a'), "b"},
                   1,
                   1}));

TEST(TextScreen, TheLastLineScrollsTheScreenUp) {
    TextScreen screen;
    for (int i = 0; i < 30; ++i)
        screen.Write("line " + std::to_string(i) + "\r\n");
    // 30 lines and the cursor's empty line: lines 0..5 have gone.
    EXPECT_EQ(Row(screen, 0), "line 6");
    EXPECT_EQ(Row(screen, 23), "line 29");
    EXPECT_EQ(Row(screen, 24), "");
    EXPECT_EQ(screen.CursorRow(), 24);
}

} // namespace
} // namespace morva
