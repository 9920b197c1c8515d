// The arrow keys: every move of the menu's examples, step by step, with the screen
// compared to a fresh drawing of the state reached; and every reachable state.
#include "menu/menu_navigation.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "menu/menu_page.h"
#include "tests/menu/menu_fixture.h"

namespace morva {
namespace {

using D = MenuDirection;

// row is topRow + line, written out so that the table can be read by menu row: Down from row 19 to
// 20 keeps line at 19 and raises topRow from 0 to 1. The values end with topRow, column, whereas a
// MenuCursor is given as line, column, topRow.
struct Step {
    D key;
    int row;  // selected row after the key
    int line; // cursor line
    int topRow;
    std::uint16_t column;
};

// Each step starts from the state the one before it left, so inserting or removing a step changes
// what the later ones must expect.
struct Walk {
    const char* what;
    MenuCursor start;
    std::vector<Step> steps;
};

const char* Name(D d) {
    switch (d) {
    case D::Left: return "Left";
    case D::Right: return "Right";
    case D::Up: return "Up";
    case D::Down: return "Down";
    }
    return "?";
}

const std::vector<Walk> kWalks = {
    {"down the left column from the start",
     {3, 2, 0},
     {{D::Down, 4, 4, 0, 2},
      {D::Down, 5, 5, 0, 2},
      {D::Down, 6, 6, 0, 2},
      {D::Down, 11, 11, 0, 2},
      {D::Down, 12, 12, 0, 2},
      {D::Down, 13, 13, 0, 2},
      {D::Down, 18, 18, 0, 2},
      {D::Down, 19, 19, 0, 2},
      {D::Down, 20, 19, 1, 2},
      {D::Down, 21, 19, 2, 2},
      {D::Down, 26, 19, 7, 2},
      {D::Down, 26, 19, 7, 2},
      {D::Down, 26, 19, 7, 2}}},
    {"down the right column from the start",
     {3, 2, 0},
     {{D::Right, 3, 3, 0, 40},
      {D::Down, 4, 4, 0, 40},
      {D::Down, 9, 9, 0, 40},
      {D::Down, 10, 10, 0, 40},
      {D::Down, 15, 15, 0, 40},
      {D::Down, 16, 16, 0, 40},
      {D::Down, 17, 17, 0, 40},
      {D::Down, 18, 18, 0, 40},
      {D::Down, 23, 19, 4, 40},
      {D::Down, 24, 19, 5, 40},
      {D::Down, 24, 19, 5, 40}}},
    {"up the left column from the end",
     {19, 2, 7},
     {{D::Up, 21, 14, 7, 2},
      {D::Up, 20, 13, 7, 2},
      {D::Up, 19, 12, 7, 2},
      {D::Up, 18, 11, 7, 2},
      {D::Up, 13, 6, 7, 2},
      {D::Up, 12, 5, 7, 2},
      {D::Up, 11, 4, 7, 2},
      {D::Up, 6, 3, 3, 2},
      {D::Up, 5, 3, 2, 2},
      {D::Up, 4, 3, 1, 2},
      {D::Up, 3, 3, 0, 2},
      {D::Up, 3, 3, 0, 2}}},
    {"sideways where the other column has no title",
     {3, 2, 0},
     {{D::Left, 3, 3, 0, 2},
      {D::Right, 3, 3, 0, 40},
      {D::Right, 3, 3, 0, 40},
      {D::Left, 3, 3, 0, 2},
      {D::Down, 4, 4, 0, 2},
      {D::Down, 5, 5, 0, 2},
      {D::Right, 5, 5, 0, 2}}},
    {"left from a right title without a left one",
     {6, 40, 3},
     {{D::Left, 9, 6, 3, 40}, {D::Up, 4, 3, 1, 40}, {D::Up, 3, 3, 0, 40}, {D::Up, 3, 3, 0, 40}}},
    {"both columns of row 18, scrolled and not",
     {18, 2, 0},
     {{D::Right, 18, 18, 0, 40},
      {D::Left, 18, 18, 0, 2},
      {D::Down, 19, 19, 0, 2},
      {D::Down, 20, 19, 1, 2},
      {D::Up, 19, 18, 1, 2},
      {D::Up, 18, 17, 1, 2},
      {D::Right, 18, 17, 1, 40},
      {D::Left, 18, 17, 1, 2}}},
    {"a jump up from the band's top shifts by the rest",
     {19, 40, 5},
     {{D::Up, 23, 18, 5, 40},
      {D::Up, 18, 13, 5, 40},
      {D::Up, 17, 12, 5, 40},
      {D::Up, 16, 11, 5, 40},
      {D::Up, 15, 10, 5, 40},
      {D::Up, 10, 5, 5, 40},
      {D::Up, 9, 4, 5, 40},
      {D::Up, 4, 3, 1, 40}}},
};

TEST(MenuNavigation, EveryStepSelectsTheRightRowAndTheScreenMatchesAFreshDrawing) {
    for (const Walk& walk : kWalks) {
        SCOPED_TRACE(walk.what);
        // One machine serves the whole walk, so each move works on the screen the earlier moves
        // left. Comparing after every step names the first move that leaves a wrong pixel behind.
        testing::MenuMachine mm(walk.start);
        mm.DrawFresh();
        int k = 0;
        for (const Step& s : walk.steps) {
            SCOPED_TRACE("step " + std::to_string(++k) + " " + Name(s.key));
            MoveMenuCursor(mm.m.pc, mm.screen, mm.menu, s.key);
            const MenuCursor& c = mm.menu.cursor;
            ASSERT_EQ(c.topRow + c.line, s.row);
            ASSERT_EQ(c.line, s.line);
            ASSERT_EQ(c.topRow, s.topRow);
            ASSERT_EQ(c.column, s.column);
            // This tests the table as well: a row and column without a title would give -1 here.
            ASSERT_NE(MenuEntryWord(s.row, s.column), -1);
            ASSERT_TRUE(mm.Snapshot() == testing::FreshScreen(c))
                << "the screen differs from drawing the state anew";
            // Mask 8 is the bit of plane 3, so after each move both writes and reads must be set
            // to plane 3.
            EXPECT_EQ(mm.m.adapter.MapMask(), 8);
            EXPECT_EQ(mm.m.adapter.ReadMap(), 3);
        }
    }
}

TEST(MenuNavigation, AMoveToNowhereTouchesNothing) {
    struct Case {
        const char* what;
        MenuCursor start;
        D key;
    };
    // Besides the ends of the columns, two cases have no title across from the cursor: row 5 lacks
    // a right one and row 9 a left one.
    const std::vector<Case> cases = {
        {"Up on row 3 left", {3, 2, 0}, D::Up},
        {"Up on row 3 right", {3, 40, 0}, D::Up},
        {"Left in the left column", {3, 2, 0}, D::Left},
        {"Right in the right column", {3, 40, 0}, D::Right},
        {"Down on row 26 left", {19, 2, 7}, D::Down},
        {"Down on row 24 right", {19, 40, 5}, D::Down},
        {"Right on row 5", {5, 2, 0}, D::Right},
        {"Left on row 9 right", {9, 40, 0}, D::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::MenuMachine mm(c.start);
        mm.DrawFresh();
        const auto before = mm.Snapshot();
        // Taken after the drawing, whose own entries would otherwise count. Comparing the length
        // also catches a move that writes the same bytes back, which the snapshots alone would
        // miss.
        const std::size_t traced = mm.m.trace.str().size();
        MoveMenuCursor(mm.m.pc, mm.screen, mm.menu, c.key);
        EXPECT_EQ(mm.m.trace.str().size(), traced) << "the adapter was used";
        EXPECT_TRUE(mm.Snapshot() == before);
        EXPECT_EQ(mm.menu.cursor.line, c.start.line);
        EXPECT_EQ(mm.menu.cursor.column, c.start.column);
        EXPECT_EQ(mm.menu.cursor.topRow, c.start.topRow);
    }
}

TEST(MenuNavigation, EveryReachableStateStandsOnAnEntryWithinTheBand) {
    using State = std::tuple<int, int, int>; // line, column, topRow
    testing::MenuMachine mm;
    mm.DrawFresh();
    // A breadth-first search from the menu's starting state. A state joins the queue only when it
    // is new to seen, so the search ends although many moves lead back to known states.
    std::set<State> seen = {{3, 2, 0}};
    std::queue<State> open;
    open.push({3, 2, 0});
    std::set<std::pair<int, int>> entriesReached;
    while (!open.empty()) {
        const auto [line, column, topRow] = open.front();
        open.pop();
        for (D key : {D::Left, D::Right, D::Up, D::Down}) {
            // What the screen holds does not matter for where the cursor goes.
            mm.menu.cursor = {static_cast<std::uint8_t>(line), static_cast<std::uint16_t>(column),
                              static_cast<std::uint16_t>(topRow)};
            // The cursor is set again before each key because the previous key may have moved it;
            // all four directions must start from the same state.
            MoveMenuCursor(mm.m.pc, mm.screen, mm.menu, key);
            const MenuCursor& c = mm.menu.cursor;
            const State next = {c.line, c.column, c.topRow};
            ASSERT_GE(c.line, 3);
            ASSERT_LE(c.line, 19);
            // The last title is in row 26 and the lowest cursor line is 19, so topRow never needs
            // to pass 26 - 19 = 7.
            ASSERT_LE(c.topRow, 7);
            ASSERT_TRUE(c.column == 2 || c.column == 40);
            ASSERT_NE(MenuEntryWord(c.topRow + c.line, c.column), -1)
                << "line " << int(c.line) << " top " << c.topRow;
            entriesReached.insert({c.topRow + c.line, c.column});
            if (seen.insert(next).second) open.push(next);
        }
    }
    // The exact number of states fails the test if a change to the moves or the titles opens or
    // closes a path, even where each single state is still valid. The starting entry counts as
    // reached too, since Up on row 3 stays there.
    EXPECT_EQ(seen.size(), 121U);
    EXPECT_EQ(entriesReached.size(), 22U) << "every title can be selected";
}

} // namespace
} // namespace morva
