#include "platform/web/web_host.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>

#include "tests/support/fake_page.h"

namespace morva {
namespace {

using testing::FakePage;
using testing::IdleForEver;
using testing::Key;
using Kind = PageEventKind;

// These are USB HID usages, not PC scan codes: X is 0x1B here and must arrive in the keyboard
// buffer as scan code 0x2D.
constexpr int kUsageX = 0x1B;
constexpr int kUsageDown = 0x51;
constexpr int kUsageLeftShift = 0xE1;

// The host is built from the three members above it, so they must stay declared first; they are
// also destroyed after it.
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

TEST(WebHost, PageKeysReachTheProgramAsPcKeystrokes) {
    HostFixture f;
    f.page.events.push_back(Key(Kind::KeyDown, kUsageX, true));
    f.page.events.push_back(Key(Kind::KeyDown, kUsageDown));
    f.host.WaitForInput();
    EXPECT_EQ(f.keys.Pop(), (Keystroke{0x2D, 'X'}));
    // An arrow key has no character, so its keystroke carries the scan code with a zero character.
    EXPECT_EQ(f.keys.Pop(), (Keystroke{0x50, 0}));
    EXPECT_FALSE(f.page.lastWaiting);
}

TEST(WebHost, WaitingForAKeyWithAnEmptyBufferWaitsForEver) {
    HostFixture f;
    // Shift alone types nothing: the host goes on waiting, with no timer at all.
    f.page.events.push_back(Key(Kind::KeyDown, kUsageLeftShift, true));
    EXPECT_THROW(f.host.WaitForInput(), IdleForEver);
    // The page records a wait before it throws, so the single entry proves that no timed wait came
    // before the endless one.
    ASSERT_EQ(f.page.waits.size(), 1u);
    EXPECT_FALSE(f.page.waits[0].has_value());
    EXPECT_TRUE(f.page.lastWaiting);
}

// The canvas gets the whole frame as R, G, B, 255 bytes, of which only the band
// from the first changed row to the last was converted again.
TEST(WebHost, OnlyTheBandOfChangedRowsIsConvertedIntoTheCanvasPixels) {
    HostFixture f;
    f.EnterMode13();
    EXPECT_TRUE(f.page.showingGraphics);
    ASSERT_EQ(f.page.presents, 1);
    EXPECT_EQ(f.page.lastFirstRow, 0);
    EXPECT_EQ(f.page.lastRowCount, 200);
    ASSERT_EQ(f.page.lastFrame.size(), 320u * 200u * 4u);
    for (int i = 0; i < 3; ++i)
        f.host.FrameTick();
    EXPECT_EQ(f.page.presents, 1) << "nothing changed, nothing presented";
    EXPECT_EQ(f.page.lastFrames, 3u);
    // Each wait for a tick hands the browser at most one frame's time.
    for (const auto& wait : f.page.waits) {
        ASSERT_TRUE(wait.has_value());
        EXPECT_LE(*wait, 1000.0 / kRefresh70 + 0.5);
    }

    // Two palette entries of three components each: 7 becomes full red, 8 becomes half green with
    // full blue.
    const std::array<std::uint8_t, 6> colours = {63, 0, 0, 0, 32, 63};
    f.adapter.SetDacComponents(7, colours); // entries 7 and 8
    f.host.FrameTick();
    ASSERT_EQ(f.page.presents, 2);
    EXPECT_EQ(f.page.lastRowCount, 200) << "a DAC change colours every row";
    f.adapter.Write(10 * 320 + 5, 7);
    f.adapter.Write(100 * 320 + 319, 8);
    f.host.FrameTick();
    ASSERT_EQ(f.page.presents, 3);
    EXPECT_EQ(f.page.lastFirstRow, 10);
    // Both ends count: rows 10 to 100 make 100 - 10 + 1 = 91.
    EXPECT_EQ(f.page.lastRowCount, 91);
    auto pixel = [&](int x, int y) {
        const std::size_t at =
            (static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)) * 4;
        return std::array<int, 4>{f.page.lastFrame[at], f.page.lastFrame[at + 1],
                                  f.page.lastFrame[at + 2], f.page.lastFrame[at + 3]};
    };
    // The DAC's 6-bit components made 8-bit.
    EXPECT_EQ(pixel(5, 10), (std::array<int, 4>{255, 0, 0, 255}));
    // Full scale must reach 255, so 32 becomes 130; a plain shift by two would give 128, and 252
    // for 63.
    EXPECT_EQ(pixel(319, 100), (std::array<int, 4>{0, 130, 255, 255}));
    EXPECT_EQ(pixel(6, 10), (std::array<int, 4>{0, 0, 0, 255}));
}

// The page reports its stage; the host lays the picture out in it (as the window
// does) and draws it all again, and lays it out anew when the mode's size changes.
TEST(WebHost, TheStageIsLaidOutByTheHostAndAResizeRepaints) {
    HostFixture f;
    f.EnterMode13();
    EXPECT_TRUE(f.page.placed.empty()) << "no stage reported yet";
    bool resized = false;
    f.page.onIdle = [&] {
        if (resized) return;
        resized = true;
        PageEvent stage;
        stage.kind = Kind::Resized;
        stage.width = 1312;
        stage.height = 992;
        f.page.events.push_back(stage);
    };
    EXPECT_THROW(f.host.WaitForInput(), IdleForEver);
    EXPECT_EQ(f.page.presents, 2);
    ASSERT_EQ(f.page.placed.size(), 1u);
    const DisplayLayout small = f.page.placed[0];
    EXPECT_EQ(small.picture, (PixelRect{16, 16, 1280, 960}));
    EXPECT_EQ(small.prescaleX, 4);
    EXPECT_EQ(small.prescaleY, 4);
    EXPECT_FALSE(small.whole) << "200 lines to 960: a smooth last step";

    f.adapter.SetVideoMode(kModePlanar640);
    f.host.ModeChanged();
    ASSERT_EQ(f.page.placed.size(), 2u);
    EXPECT_EQ(f.page.placed[1].picture, (PixelRect{16, 16, 1280, 960}));
    EXPECT_TRUE(f.page.placed[1].whole);
    f.host.FrameTick();
    EXPECT_EQ(f.page.placed.size(), 2u) << "the same size is not laid out again";
}

// The page's animation frames are the display's: at a rate within a hair of the
// mode's, the program's retraces are those frames (here a 60 Hz display under the
// 640x480 mode's 59.94 Hz), each at the moment its frame began.
TEST(WebHost, RetracesFollowThePagesAnimationFramesAtTheModesRate) {
    HostFixture f;
    f.adapter.SetVideoMode(kModePlanar640);
    f.host.ModeChanged();
    const auto period = std::chrono::duration_cast<FrameClock::Clock::duration>(
        std::chrono::duration<double>(1 / 60.0));
    f.page.displayPeriod = period;
    const auto start = f.page.now;
    int onFrames = 0;
    for (int i = 0; i < 120; ++i) {
        f.host.FrameTick();
        const auto since = f.page.now - start;
        if (i >= 60 && since % period == FrameClock::Clock::duration::zero()) ++onFrames;
    }
    EXPECT_EQ(onFrames, 60) << "once the display's rate is known every retrace is a frame";
}

// Alt+Enter and Ctrl+F5 are the page's, as they are the window's: they reach the
// program as nothing, and a shot needs a picture to save.
TEST(WebHost, TheWindowsOwnKeysGoToThePage) {
    HostFixture f;
    PageEvent altEnter = Key(Kind::KeyDown, 0x28);
    altEnter.modifiers.alt = true;
    PageEvent ctrlF5 = Key(Kind::KeyDown, 0x3E);
    ctrlF5.modifiers.ctrl = true;
    f.page.events = {altEnter, ctrlF5};
    f.host.PollInput();
    f.EnterMode13();
    f.page.events = {ctrlF5, Key(Kind::KeyUp, 0x3E)};
    f.host.PollInput();
    EXPECT_TRUE(f.keys.Empty());
    EXPECT_EQ(f.page.calls, (std::vector<std::string>{"fullscreen", "shot"}));
}

TEST(WebHost, TheBrowsersOwnRepeatsAreDropped) {
    HostFixture f;
    f.host.SetTypematic(0, 5);
    PageEvent repeat = Key(Kind::KeyDown, kUsageDown);
    repeat.repeat = true;
    f.page.events = {Key(Kind::KeyDown, kUsageDown), repeat, repeat};
    f.host.PollInput();
    EXPECT_EQ(f.keys.Size(), 1u);
}

// The fields the page's script writes, read with every kind and range checked.
TEST(PageEvents, FieldsAreReadWithTheirKindAndRangesChecked) {
    struct Case {
        const char* what;
        PageEventFields fields;
        bool read;
    };
    const Case cases[] = {
        {"Shift+Down, a repeat", {0, 0x51, 1, 1, 0, 0, 0, 1, 0, 0}, true},
        {"a stage resized", {4, 0, 0, 0, 0, 0, 0, 0, 1312, 992}, true},
        {"the tab hidden", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"a negative kind", {-1, 0x51, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"a usage past the keyboard page", {0, 0x100, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"a negative size", {4, 0, 0, 0, 0, 0, 0, 0, -1, 992}, false},
        {"a display frame", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"a kind past the last", {6, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        const auto event = PageEventFromFields(c.fields);
        ASSERT_EQ(event.has_value(), c.read) << c.what;
        if (!event) continue;
        EXPECT_EQ(static_cast<int>(event->kind), c.fields[0]) << c.what;
        EXPECT_EQ(event->usage, c.fields[1]) << c.what;
        EXPECT_EQ(event->repeat, c.fields[2] != 0) << c.what;
        EXPECT_EQ(event->modifiers.shift, c.fields[3] != 0) << c.what;
        EXPECT_EQ(event->modifiers.numLock, c.fields[7] != 0) << c.what;
        EXPECT_EQ(event->width, c.fields[8]) << c.what;
        EXPECT_EQ(event->height, c.fields[9]) << c.what;
    }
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
