// The reader: its key table, the continuous scroll and how keys stop it, the ring
// over many lines and across openings.
#include <gtest/gtest.h>

#include "articles/article_directory.h"
#include "articles/article_file.h"
#include "articles/reader.h"
#include "articles/scroll_ring.h"
#include "tests/articles/reader_fixture.h"

namespace morva {
namespace {

using testing::Key;
using testing::ParseTrace;
using testing::ReaderFixture;

using Window = std::vector<std::uint8_t>;

bool HasInk(const Window& w) {
    return std::any_of(w.begin(), w.end(), [](std::uint8_t b) { return b != 0; });
}

void Open(ReaderFixture& f, std::size_t article) {
    f.SelectEntry(article);
    LoadArticle(f.machine.pc, f.screen, f.choice, f.reader);
}

// Directory entries by their last top line.
constexpr std::size_t kArticleLast0 = 0;
constexpr std::size_t kArticleLast17 = 1;
constexpr std::size_t kArticleLast107 = 6;
constexpr std::size_t kArticleLast131 = 19;

struct JumpCase {
    std::size_t article;
    std::uint16_t from;
    const char* key;
    std::uint16_t to;
    std::uint64_t frames; // retraces the key costs
};

TEST(ReaderKeys, JumpAndEdgeKeysMoveTopLineAndShowItsLines) {
    const JumpCase cases[] = {
        {kArticleLast17, 10, "PgDn", 17, 1}, {kArticleLast17, 10, "PgUp", 0, 1},
        {kArticleLast131, 30, "PgUp", 8, 1}, {kArticleLast131, 100, "PgDn", 122, 1},
        {kArticleLast131, 22, "PgUp", 0, 1}, {kArticleLast131, 109, "PgDn", 131, 1},
        {kArticleLast131, 50, "Home", 0, 1}, {kArticleLast131, 50, "End", 131, 1},
        {kArticleLast131, 50, "KP9", 28, 1}, {kArticleLast131, 50, "KP1", 131, 1},
        {kArticleLast0, 0, "PgUp", 0, 1},    {kArticleLast0, 0, "PgDn", 0, 1},
        {kArticleLast0, 0, "Home", 0, 1},    {kArticleLast0, 0, "End", 0, 1},
        {kArticleLast0, 0, "Up", 0, 0},      {kArticleLast0, 0, "Down", 0, 0},
        {kArticleLast17, 0, "Up", 0, 0},     {kArticleLast17, 17, "Down", 17, 0},
        {kArticleLast17, 5, "Left", 5, 0},   {kArticleLast17, 5, "Enter", 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.from) + " in article " +
                     std::to_string(c.article));
        ReaderFixture f("jump");
        Open(f, c.article);
        f.reader.topLine = c.from;
        RedrawArticle(f.machine.pc, f.screen, f.reader);
        f.reader.ringTop = 9; // a jump puts it back to 0
        const auto before = f.machine.host.frames;
        EXPECT_TRUE(ActOnReaderKey(f.machine.pc, f.screen, f.reader, Key(c.key).scan));
        EXPECT_EQ(f.reader.topLine, c.to);
        EXPECT_EQ(f.machine.host.frames - before, c.frames);
        if (c.frames == 1) {
            EXPECT_EQ(f.reader.ringTop, 0);
        }
        EXPECT_EQ(f.Window(), f.ExpectedWindow(c.article, c.to));
    }
}

TEST(ReaderKeys, EscAndTheKeyLeftOfOneLeave) {
    for (const char* key : {"Esc", "Grave"}) {
        ReaderFixture f("leave");
        Open(f, kArticleLast17);
        EXPECT_FALSE(ActOnReaderKey(f.machine.pc, f.screen, f.reader, Key(key).scan)) << key;
    }
}

// Retraces between the n-th and the next ReadKey of the trace.
std::size_t RetracesAfterKey(const std::string& trace, std::size_t n) {
    std::size_t keys = 0;
    std::size_t retraces = 0;
    for (const auto& e : ParseTrace(trace)) {
        if (e.op == "ReadKey" && ++keys > n + 1) break;
        if (e.op == "WaitRetrace" && keys == n + 1) ++retraces;
    }
    return retraces;
}

std::size_t ReadKeys(const std::string& trace) {
    std::size_t keys = 0;
    for (const auto& e : ParseTrace(trace))
        keys += e.op == "ReadKey";
    return keys;
}

TEST(ReaderScroll, OneDownScrollsToTheEndFiveFramesALine) {
    ReaderFixture f("down-to-end");
    f.SelectEntry(kArticleLast17);
    f.machine.host.keysOnWait = {Key("Down"), Key("Esc")};
    ShowArticle(f.machine.pc, f.screen, f.choice, f.reader);
    EXPECT_EQ(RetracesAfterKey(f.machine.trace.str(), 0), 85u);
    EXPECT_EQ(f.reader.topLine, 17);
    EXPECT_EQ(f.reader.ringTop, 17);
    const auto expected = f.ExpectedWindow(kArticleLast17, 17);
    ASSERT_TRUE(HasInk(expected));
    EXPECT_EQ(f.Window(), expected);
}

TEST(ReaderScroll, KeysDuringAScrollStopItAtTheLineEndAndAreDiscarded) {
    ReaderFixture f("stop");
    f.SelectEntry(kArticleLast131);
    bool pushed = false;
    f.machine.host.onFrame = [&](std::uint64_t) {
        if (f.reader.topLine != 3 || pushed) return;
        pushed = true; // during the slide of line 3: Esc, then Up, then a letter
        f.machine.keys.Push(Key("Esc"));
        f.machine.keys.Push(Key("Up"));
        f.machine.keys.Push(Key("x"));
    };
    f.machine.host.keysOnWait = {Key("Down"), Key("Esc")};
    ShowArticle(f.machine.pc, f.screen, f.choice,
                f.reader); // throws if the first Esc did not end the scroll alone
    const auto trace = f.machine.trace.str();
    EXPECT_EQ(RetracesAfterKey(trace, 0), 15u);
    EXPECT_EQ(ReadKeys(trace), 5u); // Down, three discarded, the Esc that leaves
    EXPECT_EQ(f.reader.topLine, 3) << "the Up typed during the scroll was acted on";
    EXPECT_EQ(f.reader.ringTop, 3);
    EXPECT_EQ(f.Window(), f.ExpectedWindow(kArticleLast131, 3));
}

// A key typed while the last line slides in is discarded as well, not acted on once
// the scroll has reached the edge.
TEST(ReaderScroll, AKeyDuringTheLastLineIsDiscardedToo) {
    struct Case {
        const char* name;
        std::vector<const char*> keys; // read when the reader waits
        std::uint16_t lastLine;        // the TopLine of the scroll's last line
        const char* typed;             // typed during it
    };
    for (const auto& c :
         {Case{"down", {"Down", "Esc"}, 17, "Up"}, Case{"up", {"End", "Up", "Esc"}, 0, "Down"}}) {
        ReaderFixture f(std::string("last-line-") + c.name);
        f.SelectEntry(kArticleLast17);
        bool scrolled = false;
        bool pushed = false;
        f.machine.host.onFrame = [&](std::uint64_t) {
            if (f.reader.topLine != 0 && f.reader.topLine != 17) scrolled = true;
            if (scrolled && !pushed && f.reader.topLine == c.lastLine) {
                pushed = true;
                f.machine.keys.Push(Key(c.typed));
            }
        };
        for (const char* key : c.keys)
            f.machine.host.keysOnWait.push_back(Key(key));
        ShowArticle(f.machine.pc, f.screen, f.choice, f.reader);
        EXPECT_TRUE(pushed) << c.name;
        EXPECT_EQ(f.reader.topLine, c.lastLine) << c.name;
        EXPECT_EQ(ReadKeys(f.machine.trace.str()), c.keys.size() + 1) << c.name;
    }
}

TEST(ReaderScroll, RingTopComesBackAfter23LinesEitherWay) {
    ReaderFixture f("ring-23");
    f.SelectEntry(kArticleLast107);
    std::vector<int> stopAt = {10, 23};
    f.machine.host.onFrame = [&](std::uint64_t) {
        if (!stopAt.empty() && f.reader.topLine == stopAt.front()) {
            stopAt.erase(stopAt.begin());
            f.machine.keys.Push(Key("Space"));
        }
    };
    std::vector<std::array<int, 2>> atKeys; // TopLine, RingTop whenever a key is read
    f.machine.pc.SetProbe([&] {
        atKeys.push_back({f.reader.topLine, f.reader.ringTop});
        return TraceProbe{};
    });
    f.machine.host.keysOnWait = {Key("Down"), Key("Down"), Key("Up"), Key("Esc")};
    ShowArticle(f.machine.pc, f.screen, f.choice, f.reader);
    using Pair = std::array<int, 2>;
    const std::vector<Pair> expected = {
        {0, 0},   // Down
        {10, 10}, // the Space that stops it
        {10, 10}, // Down again
        {23, 0},  // the Space that stops it: 23 lines down, RingTop back
        {23, 0},  // Up, scrolls to the start
        {0, 0},   // Esc: 23 lines up, RingTop back again
    };
    EXPECT_EQ(atKeys, expected);
    EXPECT_EQ(f.Window(), f.ExpectedWindow(kArticleLast107, 0));
}

// Scrolls one line: a key waiting in the buffer stops the scroll after it.
void ScrollOneLine(ReaderFixture& f, SlideDirection direction) {
    f.machine.keys.Push(Key("Space"));
    if (direction == SlideDirection::Down) {
        ++f.reader.topLine;
        ScrollDown(f.machine.pc, f.screen, f.reader);
    } else {
        --f.reader.topLine;
        ScrollUp(f.machine.pc, f.screen, f.reader);
    }
}

// The window at each of the five frames of a one-line scroll.
std::vector<Window> SlideFrames(ReaderFixture& f, SlideDirection direction) {
    std::vector<Window> frames;
    f.machine.host.onFrame = [&](std::uint64_t) { frames.push_back(f.Window()); };
    ScrollOneLine(f, direction);
    f.machine.host.onFrame = nullptr;
    frames.push_back(f.Window());
    frames.erase(frames.begin()); // taken before the first frame's copy
    return frames;
}

// Brings lines top..top+21 into the window with RingTop = ringTop.
void RestAt(ReaderFixture& f, std::uint16_t top, std::uint16_t ringTop) {
    f.reader.topLine = static_cast<std::uint16_t>(top - ringTop);
    RedrawArticle(f.machine.pc, f.screen, f.reader);
    for (int i = 0; i < ringTop; ++i)
        ScrollOneLine(f, SlideDirection::Down);
    ASSERT_EQ(f.reader.ringTop, ringTop);
    ASSERT_EQ(f.reader.topLine, top);
}

TEST(ReaderScroll, ASlideAcrossTheRingsEndLooksLikeOneThatIsNot) {
    struct Case {
        SlideDirection direction;
        std::uint16_t straightRingTop; // the view stays inside the ring
        std::uint16_t wrappingRingTop; // the view crosses the ring's end
    };
    for (const auto c : {Case{SlideDirection::Down, 0, 5}, Case{SlideDirection::Down, 0, 22},
                         Case{SlideDirection::Up, 1, 0}, Case{SlideDirection::Up, 1, 13}}) {
        ReaderFixture straight("slide-straight");
        ReaderFixture wrapping("slide-wrapping");
        Open(straight, kArticleLast107);
        Open(wrapping, kArticleLast107);
        RestAt(straight, 40, c.straightRingTop);
        RestAt(wrapping, 40, c.wrappingRingTop);
        const auto want = SlideFrames(straight, c.direction);
        const auto got = SlideFrames(wrapping, c.direction);
        ASSERT_EQ(want.size(), 5u);
        EXPECT_NE(want[0], want[4]);
        EXPECT_TRUE(HasInk(want[2]));
        EXPECT_EQ(got, want) << "ring top " << c.wrappingRingTop;
        const auto line = c.direction == SlideDirection::Down ? 41 : 39;
        EXPECT_EQ(got[4], wrapping.ExpectedWindow(kArticleLast107, line));
    }
}

TEST(ReaderScroll, ReopeningShowsTheFirstLinesWhateverRingTopWas) {
    ReaderFixture f("reopen");
    f.SelectEntry(kArticleLast107);
    bool pushed = false;
    f.machine.host.onFrame = [&](std::uint64_t) {
        if (f.reader.topLine == 7 && !pushed) {
            pushed = true;
            f.machine.keys.Push(Key("Esc"));
        }
    };
    f.machine.host.keysOnWait = {Key("Down"), Key("Esc")};
    ShowArticle(f.machine.pc, f.screen, f.choice, f.reader);
    ASSERT_EQ(f.reader.ringTop, 7);

    f.SelectEntry(kArticleLast131);
    f.machine.host.keysOnWait = {Key("Esc")};
    ShowArticle(f.machine.pc, f.screen, f.choice, f.reader);
    EXPECT_EQ(f.reader.topLine, 0);
    EXPECT_EQ(f.reader.ringTop, 0);
    EXPECT_EQ(f.Window(), f.ExpectedWindow(kArticleLast131, 0));
}

} // namespace
} // namespace morva
