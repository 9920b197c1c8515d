#include "platform/web/web_host.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>

#include "tests/web/fake_page.h"

namespace morva {
namespace {

using testing::FakePage;
using testing::IdleForEver;
using testing::Key;
using Kind = PageEvent::Kind;

constexpr int kUsageX = 0x1B;
constexpr int kUsageDown = 0x51;
constexpr int kUsageLeftShift = 0xE1;

struct HostFixture {
    VgaAdapter adapter;
    KeyboardBuffer keys;
    FakePage page;
    WebHost host{keys, adapter, page};

    void EnterMode13() {
        adapter.SetVideoMode(kModeLinear320);
        host.ModeChanged();
    }
};

struct KeyCase {
    const char* what;
    PageEvent event;
    Keystroke key;
};

// Names the case in test listings and failures.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.what;
}

class PageKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PageKeys, ReachTheProgramAsPcKeystrokes) {
    const KeyCase& c = GetParam();
    HostFixture f;
    f.page.events.push_back(c.event);
    f.host.WaitForInput();
    ASSERT_EQ(f.keys.Size(), 1u) << c.what;
    EXPECT_EQ(*f.keys.Pop(), c.key) << c.what;
}

PageEvent Locked(PageEvent event) {
    event.capsLock = true;
    return event;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PageKeys,
    ::testing::Values(KeyCase{"Down", Key(Kind::KeyDown, kUsageDown), {0x50, 0}},
                      KeyCase{"x", Key(Kind::KeyDown, kUsageX), {0x2D, 'x'}},
                      KeyCase{"Shift+x", Key(Kind::KeyDown, kUsageX, true), {0x2D, 'X'}},
                      KeyCase{"Caps Lock x", Locked(Key(Kind::KeyDown, kUsageX)), {0x2D, 'X'}},
                      KeyCase{"Enter", Key(Kind::KeyDown, 0x28), {0x1C, 0x0D}},
                      KeyCase{"Esc", Key(Kind::KeyDown, 0x29), {0x01, 0x1B}},
                      KeyCase{"n", Key(Kind::KeyDown, 0x11), {0x31, 'n'}}));

TEST(WebHost, WaitingForAKeyWithAnEmptyBufferWaitsForEver) {
    HostFixture f;
    // Shift alone types nothing: the host goes on waiting, with no timer at all.
    f.page.events.push_back(Key(Kind::KeyDown, kUsageLeftShift, true));
    EXPECT_THROW(f.host.WaitForInput(), IdleForEver);
    ASSERT_EQ(f.page.waits.size(), 1u);
    EXPECT_FALSE(f.page.waits[0].has_value());
    EXPECT_TRUE(f.page.lastWaiting);
}

TEST(WebHost, AHeldKeyRepeatsAtTheProgramsOwnRateUntilItIsReleased) {
    HostFixture f;
    f.host.SetTypematic(0, 31); // 250 ms, then 2 a second
    f.page.events.push_back(Key(Kind::KeyDown, kUsageDown));
    f.host.WaitForInput();
    ASSERT_EQ(f.keys.Pop(), (Keystroke{0x50, 0}));
    // Held: the next wait ends when the repeat is due.
    f.host.WaitForInput();
    EXPECT_EQ(f.keys.Pop(), (Keystroke{0x50, 0}));
    ASSERT_FALSE(f.page.waits.empty());
    ASSERT_TRUE(f.page.waits.back().has_value());
    EXPECT_GT(*f.page.waits.back(), 150.0);
    EXPECT_LE(*f.page.waits.back(), 250.0);
    // Released: no more repeats, and the wait is for ever again.
    f.page.events.push_back(Key(Kind::KeyUp, kUsageDown));
    EXPECT_THROW(f.host.WaitForInput(), IdleForEver);
    EXPECT_TRUE(f.keys.Empty());
}

TEST(WebHost, FramesArePresentedOnlyWhenThePictureChanged) {
    HostFixture f;
    f.EnterMode13();
    EXPECT_TRUE(f.page.showingGraphics);
    EXPECT_EQ(f.page.presents, 1);
    for (int i = 0; i < 3; ++i)
        f.host.FrameTick();
    EXPECT_EQ(f.page.presents, 1);
    EXPECT_EQ(f.page.lastFrames, 3u);
    // Each wait for a tick hands the browser at most one frame's time.
    for (const auto& wait : f.page.waits) {
        ASSERT_TRUE(wait.has_value());
        EXPECT_LE(*wait, 1000.0 / kRefresh70 + 0.5);
    }
    const std::array<std::uint8_t, 3> red = {63, 0, 0};
    f.adapter.SetDacComponents(7, red);
    f.adapter.Write(0, 7);
    f.host.FrameTick();
    ASSERT_EQ(f.page.presents, 2);
    // 32-bit pixels, the DAC's 6-bit red made 8-bit.
    ASSERT_EQ(f.page.lastFrame.size(), 320u * 200u * 4u);
    EXPECT_EQ(f.page.lastFrame[0], 255);
    EXPECT_EQ(f.page.lastFrame[1], 0);
    EXPECT_EQ(f.page.lastFrame[3], 255);
}

TEST(WebHost, AResizeWhileIdleRepaints) {
    HostFixture f;
    f.EnterMode13();
    bool resized = false;
    f.page.onIdle = [&] {
        if (resized) return;
        resized = true;
        f.page.events.push_back({Kind::Resized});
    };
    EXPECT_THROW(f.host.WaitForInput(), IdleForEver);
    EXPECT_EQ(f.page.presents, 2);
}

TEST(WebHost, TheConsoleIsTheTextScreenAndStaysThroughTheGraphics) {
    HostFixture f;
    f.host.Write("MORVA issue #2\n\r==\n\r");
    EXPECT_EQ(f.page.TextRow(0), "MORVA issue #2");
    EXPECT_EQ(f.page.TextRow(1), "==");
    f.EnterMode13();
    f.adapter.SetVideoMode(kModeText);
    f.host.ModeChanged();
    EXPECT_FALSE(f.page.showingGraphics);
    EXPECT_EQ(f.page.TextRow(0), "MORVA issue #2");
}

TEST(WebHost, ReadCharacterTakesTheNextKeysCharacter) {
    HostFixture f;
    f.page.events.push_back(Key(Kind::KeyDown, 0x1C, true)); // Shift+y
    EXPECT_EQ(f.host.ReadCharacter(), 'Y');
}

} // namespace
} // namespace morva
