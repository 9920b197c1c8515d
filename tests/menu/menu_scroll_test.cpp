// Moving the text window's content inside video memory: plane 3 alone, whole lines,
// the vacated lines keeping their old content until the caller redraws them.
#include "menu/menu_scroll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/menu/menu_fixture.h"

namespace morva {
namespace {

using testing::Planes;

// Checks that moving the text window copies whole lines within plane 3 and touches nothing else.
// Each case fills plane 3 with a pattern, takes a snapshot, makes one move and compares a second
// snapshot line by line, using Line to cut out the 1600 bytes of a window line. The 22 lines cover
// bytes 3040 to 38239.
std::vector<std::uint8_t> Line(const Planes& planes, int k) {
    const auto begin = planes[3].begin() + 3040 + 1600 * k;
    return {begin, begin + 1600};
}

TEST(MenuScroll, LinesMoveWholeAndTheRestStays) {
    struct Case {
        const char* what;
        int n; // 0: the one-line scroll
        ContentMove move;
    };
    std::vector<Case> cases = {{"scroll up", 0, ContentMove::Up},
                               {"scroll down", 0, ContentMove::Down}};
    for (int n = 1; n <= 5; ++n) {
        cases.push_back({"shift up", n, ContentMove::Up});
        cases.push_back({"shift down", n, ContentMove::Down});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.n));
        testing::MenuMachine mm;
        // The second term keeps all window lines different. With i * 7 alone, lines four apart
        // would be equal, as 4 * 1600 * 7 is a multiple of 256, and a wrong source line could
        // pass.
        for (std::size_t i = 0; i < 38400; ++i)
            mm.m.adapter.MutablePlane(3)[i] = static_cast<std::uint8_t>(i * 7 + i / 1600 * 3);
        const Planes before = mm.Snapshot();
        if (c.n == 0)
            ScrollTextWindowLine(mm.m.pc, c.move);
        else
            ShiftTextWindow(mm.m.pc, c.n, c.move);
        const Planes after = mm.Snapshot();
        const int n = c.n == 0 ? 1 : c.n;
        for (int k = 0; k < 22; ++k) {
            int from = c.move == ContentMove::Up ? k + n : k - n;
            if (from < 0 || from > 21) from = k; // vacated: keeps its old content
            ASSERT_EQ(Line(after, k), Line(before, from)) << "window line " << k;
        }
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(after[p], before[p]) << "plane " << p;
        EXPECT_TRUE(std::equal(after[3].begin(), after[3].begin() + 3040, before[3].begin()));
        EXPECT_TRUE(
            std::equal(after[3].begin() + 38240, after[3].end(), before[3].begin() + 38240));
        const auto ops = testing::TraceOps(testing::ParseTrace(mm.m.trace.str()));
        EXPECT_EQ(ops,
                  c.n == 0 ? std::vector<std::string>{"WaitRetrace"} : std::vector<std::string>{})
            << "the one-line scroll starts at a retrace, a shift at once";
    }
}

} // namespace
} // namespace morva
