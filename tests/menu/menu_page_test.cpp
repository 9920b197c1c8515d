// The built-in table of contents: titles where the directory expects them, the entry
// table, and the page as glyphs after start-up's conversion.
#include "menu/menu_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "menu/menu_choice.h"
#include "menu/menu_navigation.h"
#include "screen/glyph_lines.h"

namespace morva {
namespace {

// Checks the built-in contents page against a separate list of titles. Tests that need the page
// fill a fresh MenuState with LoadMenuBlock, and RowText then cuts bytes out of it, with 76 bytes
// to a row and rows and columns counted from 0. MenuEntryWord answers from a row and column alone,
// while ChoiceUnderCursor also reads the cursor held in the state. ConvertToGlyphs has to come
// after loading, because it changes the block in place.
std::string RowText(const MenuState& menu, int row, int from, int count) {
    return std::string(menu.block.begin() + row * 76 + from,
                       menu.block.begin() + row * 76 + from + count);
}

// The column is that of the title's first character, and offset is the value MenuEntryWord must
// give there. The text carries no padding and may not exceed 36 characters, since the tests
// compute 36 minus its size without a sign.
struct Title {
    int row;
    std::uint16_t column;
    int offset;
    std::string text;
};

// Reading order, left column before right within a row. The offsets rise by 8 per title, so the 22
// titles run from 0 to 168.
const std::vector<Title> kTitles = {
    {3, 2, 0, "Help"},
    {3, 40, 8, "How To Vote"},
    {4, 2, 16, "Editorial"},
    {4, 40, 24, "Top 10:s"},
    {5, 2, 32, "Subscribe For Morva"},
    {6, 2, 40, "The People Behind Morva"},
    {9, 40, 48, "Skarn / Lumino"},
    {10, 40, 56, "Ola Brannby"},
    {11, 2, 64, "Fractals part II - Julia"},
    {12, 2, 72, "Logic Box #2"},
    {13, 2, 80, "Solutions to Logic Box #1"},
    {15, 40, 88, "How To Advertise"},
    {16, 40, 96, "Demogroups"},
    {17, 40, 104, "Buy'n'Sell"},
    {18, 2, 112, "Want To Write an Article?"},
    {18, 40, 120, "Boards"},
    {19, 2, 128, "What's NDRA?"},
    {20, 2, 136, "Demos and the 80286"},
    {21, 2, 144, "PC- and Amiga Demos"},
    {23, 40, 152, "Latest Scene News 1993"},
    {24, 40, 160, "Demoscene"},
    {26, 2, 168, "Glasswing / Oxydo"},
};

TEST(MenuPage, EveryTitleStandsWhereItsEntryIsAndShowsAsThirtySixCharacters) {
    MenuState menu;
    LoadMenuBlock(menu);
    for (const Title& t : kTitles) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(MenuEntryWord(t.row, t.column), t.offset);
        // The reader shows the 36 characters from the title's first one.
        EXPECT_EQ(RowText(menu, t.row, t.column, 36),
                  t.text + std::string(36 - t.text.size(), ' '));
        // The two cells before a title are blank: columns 0 and 1 on the left, 38 and 39 on the
        // right.
        EXPECT_EQ(RowText(menu, t.row, t.column - 2, 2), "  ");
    }
}

// Enter hands over the title under the cursor and its entry, wherever the page stands.
TEST(MenuChoice, NamesTheTitleUnderTheCursorAndItsEntry) {
    MenuState menu;
    LoadMenuBlock(menu);
    for (const Title& t : kTitles) {
        SCOPED_TRACE(t.text);
        for (const int topRow : {0, std::max(0, t.row - 19)}) {
            menu.cursor = {static_cast<std::uint8_t>(t.row - topRow), t.column,
                           static_cast<std::uint16_t>(topRow)};
            const MenuChoice choice = ChoiceUnderCursor(menu);
            EXPECT_EQ(choice.entryWord, t.offset);
            EXPECT_EQ(std::string(choice.title.begin(), choice.title.end()),
                      t.text + std::string(36 - t.text.size(), ' '));
        }
    }
}

// A cursor off the page or between the columns still names 36 bytes of the page.
TEST(MenuChoice, ACursorOffThePageIsHeldToIt) {
    MenuState menu;
    LoadMenuBlock(menu);
    const std::span<const std::uint8_t> block(menu.block);
    menu.cursor = {25, kRightColumn, 7}; // row 32
    MenuChoice choice = ChoiceUnderCursor(menu);
    // Row 32 is held to 28, the page's last. Comparing addresses shows that the title is a view
    // into the block and no copy, so it must not outlive the menu state.
    EXPECT_EQ(choice.title.data(), block.subspan(28 * 76 + kRightColumn).data());
    EXPECT_EQ(choice.title.size(), 36u);
    EXPECT_EQ(choice.entryWord, -1);
    menu.cursor = {5, 17, 0}; // row 5, no column of the menu's: taken as the left one
    choice = ChoiceUnderCursor(menu);
    EXPECT_EQ(choice.title.data(), block.subspan(5 * 76 + kLeftColumn).data());
    EXPECT_EQ(choice.entryWord, 32);
}

TEST(MenuPage, CellsWithoutATitleHaveNoEntry) {
    std::set<std::pair<int, int>> titled;
    for (const Title& t : kTitles)
        titled.insert({t.row, t.column});
    // Both columns of all 29 rows are walked, which leaves 36 of the 58 cells to be checked as
    // empty.
    for (int row = 0; row < 29; ++row)
        for (std::uint16_t column : {kLeftColumn, kRightColumn})
            if (!titled.contains({row, column})) {
                EXPECT_EQ(MenuEntryWord(row, column), -1) << row << "," << column;
            }
    // These rows have no title in either column. They are written out so that a slip in kTitles
    // cannot hide one.
    for (int row : {0, 1, 2, 7, 8, 14, 22, 25, 27, 28}) {
        EXPECT_EQ(MenuEntryWord(row, kLeftColumn), -1);
        EXPECT_EQ(MenuEntryWord(row, kRightColumn), -1);
    }
    // Rows just outside 0 to 28 also answer -1.
    EXPECT_EQ(MenuEntryWord(-1, kLeftColumn), -1);
    EXPECT_EQ(MenuEntryWord(29, kRightColumn), -1);
}

TEST(MenuPage, HeaderLineAndEndBytesFollowThePage) {
    MenuState menu;
    LoadMenuBlock(menu);
    // The header line follows the 29 rows at byte 2204 and is 42 bytes long: five letters and 37
    // blanks.
    EXPECT_EQ(std::string(menu.block.begin() + 29 * 76, menu.block.begin() + 29 * 76 + 42),
              "Index" + std::string(37, ' '));
    EXPECT_EQ(std::vector<int>(menu.block.end() - 4, menu.block.end()),
              (std::vector<int>{0xFF, 0, 0, 0xFE}));
    EXPECT_EQ(RowText(menu, 28, 27, 21), "D-d-dat's all, folks!");
    EXPECT_EQ(RowText(menu, 28, 0, 27), std::string(27, ' '));
}

TEST(MenuPage, AfterConversionRowsAreGlyphLines) {
    MenuState menu;
    LoadMenuBlock(menu);
    ConvertToGlyphs(menu.block);
    const auto glyphs = [&](int row, int from, int count) {
        return std::vector<int>(menu.block.begin() + row * 76 + from,
                                menu.block.begin() + row * 76 + from + count);
    };
    // A blank becomes glyph 0, so the indent and the cell after the title are zeros around the
    // four letters.
    EXPECT_EQ(glyphs(3, 0, 7), (std::vector<int>{0, 0, 8, 35, 42, 46, 0})) << "  Help ";
    EXPECT_EQ(glyphs(3, 6, 32), std::vector<int>(32, 0));
    // The box is 17 cells wide: a corner, 15 edge glyphs and the other corner.
    std::vector<int> top = {110};
    top.insert(top.end(), 15, 115);
    top.push_back(111);
    EXPECT_EQ(glyphs(0, 0, 17), top) << "the GENERAL box's top";
    EXPECT_EQ(glyphs(1, 0, 1), std::vector<int>{114});
    EXPECT_EQ(glyphs(2, 0, 1), std::vector<int>{112});
    EXPECT_EQ(glyphs(2, 16, 1), std::vector<int>{113});
    EXPECT_EQ(std::vector<int>(menu.block.begin() + 29 * 76, menu.block.begin() + 29 * 76 + 5),
              (std::vector<int>{9, 44, 34, 35, 54}));
    // The last four bytes must come through the conversion unchanged, as they are no text.
    EXPECT_EQ(std::vector<int>(menu.block.end() - 4, menu.block.end()),
              (std::vector<int>{0xFF, 0, 0, 0xFE}));
}

TEST(MenuPage, TheStartStateSelectsTheFirstEntry) {
    const MenuCursor start;
    EXPECT_EQ(start.line, 3);
    EXPECT_EQ(start.column, 2);
    EXPECT_EQ(start.topRow, 0);
    EXPECT_EQ(MenuEntryWord(start.topRow + start.line, start.column), 0);
    EXPECT_EQ(CursorCell(start), 3 * 1600 + 3360 + 2);
}

} // namespace
} // namespace morva
