// The menu loop: what it draws and fades, Enter handing over to the article and the
// menu coming back unchanged, X leaving at once, every other key ignored.
#include "menu/menu_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screen/palette_fades.h"
#include "tests/menu/menu_fixture.h"

namespace morva {
namespace {

using testing::Key;
using testing::MenuMachine;
using testing::TraceEntry;

struct MenuRun {
    MenuMachine mm;
    std::vector<TraceEntry> trace;
    std::vector<MenuCursor> cursorsAtArticle;
    std::vector<testing::Planes> screensAtArticle;

    MenuRun(std::vector<Keystroke> keys, MenuCursor start = {}) : mm(start) {
        mm.m.adapter.SetDacComponents(0, std::vector<std::uint8_t>(48, 0));
        for (const auto& k : keys)
            mm.m.host.keysOnWait.push_back(k);
        RunMenu(mm.m.pc, mm.screen, mm.menu, [this](const MenuChoice&) {
            cursorsAtArticle.push_back(mm.menu.cursor);
            screensAtArticle.push_back(mm.Snapshot());
            // The article draws its text into the window's cells and fades it in and out.
            for (std::size_t i = 3040; i < 38240; ++i)
                if (i % 80 >= 2 && i % 80 < 78) mm.m.adapter.MutablePlane(3)[i] = 0x5A;
            FadeTextIn(mm.m.pc, mm.screen);
            FadeTextOut(mm.m.pc, mm.screen);
        });
        trace = testing::ParseTrace(mm.m.trace.str());
    }
    // Operations after the n-th ReadKey (1-based).
    std::vector<std::string> OpsAfterKey(int n) const {
        std::vector<std::string> ops;
        int keys = 0;
        for (const auto& e : trace) {
            if (keys >= n) ops.push_back(e.op);
            if (e.op == "ReadKey") ++keys;
        }
        return ops;
    }
    int Count(const std::string& op) const {
        int n = 0;
        for (const auto& e : trace)
            n += e.op == op;
        return n;
    }
};

Keystroke Scan(std::uint8_t scan, std::uint8_t character = 0) {
    return {scan, character};
}

TEST(MenuLoop, DrawsThePageAndCursorThenFadesInAndXLeavesAtOnce) {
    for (Keystroke x : {Key("x"), Key("Shift+x")}) {
        MenuRun run({x});
        EXPECT_EQ(run.Count("WriteDac"), 64) << "one fade in";
        EXPECT_TRUE(run.OpsAfterKey(1).empty()) << "X fades nothing and erases nothing";
        EXPECT_TRUE(run.mm.Snapshot() == testing::FreshScreen({}))
            << "page, header and cursor as drawn anew";
        EXPECT_TRUE(run.cursorsAtArticle.empty());
    }
}

TEST(MenuLoop, KeysWithoutAnActionDoNothing) {
    MenuRun run(
        {Key("Esc"), Key("a"), Key("PgDn"), Key("Home"), Key("Space"), Scan(0x01, 'x'), Key("x")});
    EXPECT_EQ(run.Count("WriteDac"), 64);
    EXPECT_EQ(run.Count("ReadKey"), 7);
    const auto after = run.OpsAfterKey(1);
    EXPECT_EQ(std::count(after.begin(), after.end(), "ReadKey"), 6);
    EXPECT_EQ(after.size(), 6U) << "nothing but reading keys";
    EXPECT_EQ(run.mm.menu.cursor.line, 3);
    EXPECT_EQ(run.mm.menu.cursor.topRow, 0);
    EXPECT_TRUE(run.cursorsAtArticle.empty());
}

TEST(MenuLoop, ArrowsAreKnownByScanCodeAlone) {
    MenuRun run({Scan(0x50), Scan(0x50, 'P'), Scan(0x4D, '6'), Key("x")});
    EXPECT_EQ(run.mm.menu.cursor.line, 5);
    EXPECT_EQ(run.mm.menu.cursor.column, 2) << "row 5 has no right title";
}

TEST(MenuLoop, EnterOpensTheArticleAndTheMenuComesBackAsItWas) {
    std::vector<Keystroke> keys(11, Key("Down")); // to row 26, the page scrolled to its end
    keys.push_back(Key("Enter"));
    keys.push_back(Key("x"));
    MenuRun run(keys);
    ASSERT_EQ(run.cursorsAtArticle.size(), 1U);
    const MenuCursor at = run.cursorsAtArticle[0];
    EXPECT_EQ(at.line, 19);
    EXPECT_EQ(at.topRow, 7);
    EXPECT_EQ(at.column, 2);
    // The cursor was erased before the article: the screen is the page alone.
    testing::MenuMachine pageAlone(at);
    pageAlone.DrawPage();
    EXPECT_TRUE(run.screensAtArticle[0] == pageAlone.Snapshot());
    const auto withCursor = testing::FreshScreen(at);
    // Back from the article: redrawn whole with the same state, cursor included.
    EXPECT_TRUE(run.mm.Snapshot() == withCursor);
    EXPECT_EQ(run.mm.menu.cursor.line, 19);
    EXPECT_EQ(run.mm.menu.cursor.topRow, 7);
    // Fades: in at start, out on Enter, the article's in and out, in on return.
    EXPECT_EQ(run.Count("WriteDac"), 5 * 64);
    EXPECT_TRUE(run.OpsAfterKey(13).empty());
}

} // namespace
} // namespace morva
