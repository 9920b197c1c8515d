// The real-time core that the window and the page both run on, over a host of the
// test's own with a clock that moves only when the core waits.
#include "platform/runtime/real_time_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <vector>

#include "platform/pc/key_codes.h"
#include "platform/pc/pc.h"

namespace morva {
namespace {

using Clock = FrameClock::Clock;
using Kind = HostEvent::Kind;
using std::chrono::milliseconds;

constexpr int kUsageDown = 0x51;
constexpr int kUsageX = 0x1B;
constexpr int kUsageF5 = 0x3E;
constexpr int kUsageEnter = 0x28;

struct IdleForEver {};

struct Shown {
    std::uint64_t since;
    bool everything;
};

// A display of the fake host's: its frames, reported as events as they begin, until
// `stopsAt`.
struct FakeDisplay {
    Clock::duration period{};
    Clock::time_point next{};
    Clock::time_point stopsAt = Clock::time_point::max();
};

class FakeHost final : public HostPrimitives {
  public:
    Clock::time_point Now() const override { return now; }
    void WaitUntil(std::optional<Clock::time_point> until) override {
        ReportDisplayFrames();
        if (!events.empty()) return;
        if (display && until && display->next <= *until && display->next < display->stopsAt) {
            now = std::max(now, display->next); // woken by the display's frame
            ReportDisplayFrames();
            return;
        }
        if (!until) {
            if (onIdle) onIdle();
            if (events.empty()) throw IdleForEver{};
            return;
        }
        // Time passes up to the deadline, and past it by how late the host wakes.
        if (*until > now) now = *until + lateBy;
    }
    std::optional<HostEvent> NextEvent() override {
        ReportDisplayFrames();
        if (events.empty()) return std::nullopt;
        const HostEvent event = events.front();
        events.pop_front();
        return event;
    }
    bool Showing() const override { return showing; }
    void ShowPicture(const VgaAdapter&, std::uint64_t since, bool everything) override {
        shown.push_back({since, everything});
    }
    void HostKeyPressed(HostKey key) override { hostKeys.push_back(key); }
    void WaitingForKey(bool waiting) override { waitingForKey = waiting; }
    // The frames that began by now, the ones the program was too busy to see too.
    void ReportDisplayFrames() {
        for (; display && display->next <= now && display->next < display->stopsAt;
             display->next += display->period) {
            HostEvent frame{Kind::DisplayFrame, 0, {}};
            frame.at = display->next;
            events.push_back(frame);
            displayFrames.push_back(display->next);
        }
    }

    std::optional<FakeDisplay> display;
    std::vector<Clock::time_point> displayFrames; // reported so far
    Clock::time_point now{std::chrono::seconds(1000)};
    Clock::duration lateBy{};
    std::deque<HostEvent> events;
    std::function<void()> onIdle; // may queue an event or move the clock
    bool showing = true;
    std::vector<Shown> shown;
    bool waitingForKey = false;
    std::vector<HostKey> hostKeys;
};

HostEvent KeyEvent(Kind kind, int usage, KeyModifiers modifiers = {}) {
    return HostEvent{kind, usage, modifiers};
}

struct CoreFixture {
    CoreFixture() {
        adapter.SetVideoMode(kModePlanar640);
        core.ModeChanged();
    }

    // The times at which the next n ticks are handed out.
    std::vector<Clock::time_point> Ticks(int n) {
        std::vector<Clock::time_point> at;
        for (int i = 0; i < n; ++i) {
            core.FrameTick();
            at.push_back(host.now);
        }
        return at;
    }
    // Waits for a key that arrives after `pause`.
    void WaitForKeyArrivingAfter(Clock::duration pause) {
        host.onIdle = [this, pause] {
            host.now += pause;
            host.events.push_back(KeyEvent(Kind::KeyDown, kUsageDown));
            host.events.push_back(KeyEvent(Kind::KeyUp, kUsageDown));
        };
        core.WaitForInput();
        host.onIdle = nullptr;
        keys.Pop();
    }
    void ChangeRow(int row) {
        adapter.SetMapMask(0x0F);
        adapter.Write(static_cast<std::uint16_t>(row * 80), 0xFF);
    }

    VgaAdapter adapter;
    KeyboardBuffer keys;
    FakeHost host;
    RealTimeCore core{host, keys, adapter};
    const Clock::duration period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / kRefresh60));
};

// After a wait for a key, the program's next ticks come a period apart from the
// key: the time it spent waiting is nothing to make up. A program that fell behind
// while animating gets its missed ticks at once, but at most four of them.
TEST(RealTimeCore, MissedTicksAreMadeUpOnlyWhileAnimatingAndNeverAfterAKeyWait) {
    struct Case {
        const char* what;
        bool keyWait;
        int periodsAway;
        int ticksAtOnce;
    };
    const Case cases[] = {
        {"a key wait of 300 ms", true, 18, 0},
        {"a key wait of under a period", true, 0, 0},
        {"2 periods behind while animating", false, 2, 2},
        {"18 periods behind while animating", false, 18, 4},
    };
    for (const Case& c : cases) {
        CoreFixture f;
        f.Ticks(3);
        const Clock::duration away = f.period * c.periodsAway + f.period / 3;
        if (c.keyWait) {
            f.WaitForKeyArrivingAfter(away);
        } else {
            f.host.now += away;
        }
        const Clock::time_point from = f.host.now;
        const auto at = f.Ticks(5);
        int atOnce = 0;
        while (atOnce < 5 && at[static_cast<std::size_t>(atOnce)] == from)
            ++atOnce;
        EXPECT_EQ(atOnce, c.ticksAtOnce) << c.what;
        // The rest keep the timeline: one period apart (to the clock's rounding).
        for (std::size_t i = static_cast<std::size_t>(atOnce) + 1; i < at.size(); ++i)
            EXPECT_LE(std::chrono::abs(at[i] - at[i - 1] - f.period), std::chrono::nanoseconds(2))
                << c.what << " " << i;
        if (c.keyWait) {
            EXPECT_GT(at[0], from) << c.what;
            EXPECT_LE(at[0] - from, f.period) << c.what;
        }
    }
}

TEST(RealTimeCore, APictureIsShownWhenItChangedAndOnlyTheRowsSinceTheLastOne) {
    CoreFixture f;
    ASSERT_EQ(f.host.shown.size(), 1u);
    EXPECT_TRUE(f.host.shown[0].everything) << "a new mode is shown whole";
    f.Ticks(3);
    EXPECT_EQ(f.host.shown.size(), 1u) << "nothing changed, nothing shown";

    const std::uint64_t before = f.adapter.Generation();
    f.ChangeRow(200);
    f.Ticks(1);
    ASSERT_EQ(f.host.shown.size(), 2u);
    EXPECT_EQ(f.host.shown[1].since, before);
    EXPECT_FALSE(f.host.shown[1].everything);

    // A repaint of the host shows it all again, changed or not.
    f.host.events.push_back({Kind::Repaint, 0, {}});
    f.core.PollInput();
    ASSERT_EQ(f.host.shown.size(), 3u);
    EXPECT_TRUE(f.host.shown[2].everything);

    // What was drawn is shown as soon as the program waits for a key.
    f.ChangeRow(10);
    f.host.events.push_back(KeyEvent(Kind::KeyDown, kUsageX));
    f.core.WaitForInput();
    EXPECT_EQ(f.host.shown.size(), 4u);

    // Nothing is shown while the host has no picture up.
    f.host.showing = false;
    f.ChangeRow(11);
    f.Ticks(2);
    EXPECT_EQ(f.host.shown.size(), 4u);
}

TEST(RealTimeCore, AFrameHandedOutLateIsLeftToTheNextTick) {
    CoreFixture f;
    f.core.EnableFrameStats();
    f.Ticks(1);
    // The host wakes 10 ms late, more than half a 60 Hz period: the program's tick
    // comes, but its frame is not shown.
    f.host.lateBy = milliseconds(10);
    f.ChangeRow(100);
    f.Ticks(1);
    EXPECT_EQ(f.host.shown.size(), 1u);
    f.host.lateBy = {};
    f.Ticks(1);
    EXPECT_EQ(f.host.shown.size(), 2u) << "the newest picture, at the next tick on time";
    const std::string report = f.core.FrameStatsReport();
    EXPECT_NE(report.find("1 frames presented, 1 not shown"), std::string::npos) << report;
}

TEST(RealTimeCore, KeysReachTheBufferAndAHeldKeyRepeatsAtTheProgramsRate) {
    CoreFixture f;
    f.core.SetTypematic(0, 5); // 250 ms, then 18.5 a second
    KeyModifiers shift;
    shift.shift = true;
    KeyModifiers ctrl;
    ctrl.ctrl = true;
    f.host.events = {KeyEvent(Kind::KeyDown, kUsageF5, ctrl),
                     KeyEvent(Kind::KeyDown, kUsageX, shift),
                     KeyEvent(Kind::KeyDown, 0xE1 /* Shift alone */)};
    f.core.PollInput();
    ASSERT_EQ(f.keys.Size(), 1u) << "the host's own key and Shift alone type nothing";
    EXPECT_EQ(f.host.hostKeys, (std::vector<HostKey>{HostKey::SaveShot}));
    EXPECT_EQ(*f.keys.Pop(), (Keystroke{0x2D, 'X'}));
    // Shift going down ended the repeat of x: time passes, nothing comes.
    f.Ticks(30);
    EXPECT_TRUE(f.keys.Empty());

    f.host.events.push_back(KeyEvent(Kind::KeyDown, kUsageDown));
    f.core.PollInput();
    const Clock::time_point pressed = f.host.now;
    f.keys.Pop();
    // Held down: the first repeat after the delay, then at the rate.
    std::vector<Clock::duration> repeats;
    while (repeats.size() < 3) {
        f.core.WaitForInput();
        ASSERT_EQ(f.keys.Pop(), (Keystroke{scan::kDown, 0}));
        repeats.push_back(f.host.now - pressed);
    }
    EXPECT_EQ(repeats[0], milliseconds(250));
    // The system's own repeats of the held key change nothing: the program's go on.
    HostEvent systemRepeat = KeyEvent(Kind::KeyDown, kUsageDown);
    systemRepeat.repeat = true;
    f.host.events = {systemRepeat, systemRepeat};
    f.core.PollInput();
    EXPECT_TRUE(f.keys.Empty());
    EXPECT_NEAR(std::chrono::duration<double>(repeats[2] - repeats[1]).count(), 1 / 18.5, 0.002);
    // Focus lost (or the key let go): no more repeats, and the wait is for ever.
    for (const Kind end : {Kind::FocusLost, Kind::KeyUp}) {
        f.host.events.push_back(KeyEvent(Kind::KeyDown, kUsageDown));
        f.host.events.push_back(KeyEvent(end, kUsageDown));
        f.core.PollInput();
        f.keys.Pop();
        EXPECT_THROW(f.core.WaitForInput(), IdleForEver);
        EXPECT_TRUE(f.host.waitingForKey);
        EXPECT_TRUE(f.keys.Empty());
    }
}

// The window's own keys, for every host: with their modifier (others held too do not
// matter), never without it, and never a repeat of one.
TEST(RealTimeCore, HostKeysGoToTheHostWithTheirModifiersOnly) {
    struct Case {
        const char* what;
        int usage;
        KeyModifiers modifiers;
        bool repeat;
        std::vector<HostKey> taken;
    };
    const std::vector<HostKey> none;
    const std::vector<HostKey> fullscreen = {HostKey::ToggleFullscreen};
    const std::vector<HostKey> shot = {HostKey::SaveShot};
    const Case cases[] = {
        {"Alt+Enter", kUsageEnter, {false, false, true, false, false}, false, fullscreen},
        {"Alt+the keypad's Enter", 0x58, {false, false, true, false, false}, false, fullscreen},
        {"Shift+Alt+Enter", kUsageEnter, {true, false, true, false, false}, false, fullscreen},
        {"Enter alone", kUsageEnter, {}, false, none},
        {"Ctrl+Enter", kUsageEnter, {false, true, false, false, false}, false, none},
        {"a repeat of Alt+Enter", kUsageEnter, {false, false, true, false, false}, true, none},
        {"Ctrl+F5", kUsageF5, {false, true, false, false, false}, false, shot},
        {"F5 alone", kUsageF5, {}, false, none},
        {"Alt+F5", kUsageF5, {false, false, true, false, false}, false, none},
    };
    for (const Case& c : cases) {
        CoreFixture f;
        HostEvent key = KeyEvent(Kind::KeyDown, c.usage, c.modifiers);
        key.repeat = c.repeat;
        f.host.events = {key};
        f.core.PollInput();
        EXPECT_EQ(f.host.hostKeys, c.taken) << c.what;
        EXPECT_EQ(f.keys.Empty(), !c.taken.empty() || c.repeat) << c.what;
    }
}

TEST(RealTimeCore, AQuitIsThrownOnceAndThenRetracesPassAtOnce) {
    CoreFixture f;
    f.host.events.push_back({Kind::Quit, 0, {}});
    EXPECT_THROW(f.core.FrameTick(), HostQuit);
    const Clock::time_point then = f.host.now;
    f.Ticks(10);
    EXPECT_EQ(f.host.now, then) << "shutting down: no more waiting for retraces";
    EXPECT_NO_THROW(f.core.PollInput());
    EXPECT_THROW(f.core.WaitForInput(), HostQuit) << "no key will come any more";
}

// The fixture's program on a display of its own at `rate`, whose frames begin 3 ms
// from now; it draws a row of its picture on every tick.
struct BeatFixture : CoreFixture {
    explicit BeatFixture(double rate, std::uint8_t mode = kModePlanar640) {
        displayPeriod =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / rate));
        host.display = FakeDisplay{displayPeriod, host.now + milliseconds(3)};
        core.EnableFrameStats();
        if (mode != kModePlanar640) {
            adapter.SetVideoMode(mode);
            core.ModeChanged();
        }
    }
    // n ticks, `work` of the program's time after each: when they were handed out.
    std::vector<Clock::time_point> Animate(int n, Clock::duration work = {}) {
        std::vector<Clock::time_point> at;
        for (int i = 0; i < n; ++i) {
            if (adapter.Mode() == kModePlanar640) ChangeRow(i % 480);
            core.FrameTick();
            at.push_back(host.now);
            host.now += work;
        }
        return at;
    }
    Clock::duration displayPeriod{};
};

// Each gap from one tick to the next, in periods of `period`, rounded to a hundredth.
std::vector<double> Gaps(const std::vector<Clock::time_point>& at, Clock::duration period) {
    std::vector<double> gaps;
    for (std::size_t i = 1; i < at.size(); ++i)
        gaps.push_back(std::round(100.0 * static_cast<double>((at[i] - at[i - 1]).count()) /
                                  static_cast<double>(period.count())) /
                       100.0);
    return gaps;
}

// On a 60 Hz display the 59.94 Hz mode's ticks are the display's frames, one each,
// however long the program takes between them (within a frame), and each shows a
// new picture; the statistics say the clock ran at the display's rate.
TEST(RealTimeCore, NearTheModesRateEachDisplayFrameIsOneTickAndShowsOnePicture) {
    for (const Clock::duration work : {Clock::duration{}, Clock::duration{milliseconds(12)}}) {
        BeatFixture f(60.0);
        f.Animate(DisplayBeat::kMeasured + 2, work); // the display's rate measured
        ASSERT_TRUE(f.core.OnDisplayBeat());
        const std::size_t shownBefore = f.host.shown.size();
        const auto at = f.Animate(600, work);
        EXPECT_EQ(Gaps(at, f.displayPeriod), std::vector<double>(599, 1.0));
        const auto& frames = f.host.displayFrames;
        EXPECT_TRUE(std::all_of(at.begin(), at.end(), [&](Clock::time_point tick) {
            return std::find(frames.begin(), frames.end(), tick) != frames.end();
        })) << "ticks fall on the frames' own times";
        EXPECT_EQ(f.host.shown.size() - shownBefore, 600u);
        const std::string report = f.core.FrameStatsReport();
        EXPECT_NE(report.find("634 ticks"), std::string::npos) << report;
        EXPECT_NE(report.find(", 0 lost"), std::string::npos) << report;
        EXPECT_NE(report.find(" ticks on the display's frames at 60.000 Hz"), std::string::npos)
            << report;
    }
}

// Off the beat: the 70 Hz mode on a 60 Hz display, and a display whose frames
// stop, keep (or go back to) the mode's own clock, with no tick missing.
TEST(RealTimeCore, FarFromTheModesRateOrWhenFramesStopTheOwnClockKeepsTime) {
    BeatFixture intro(60.0, kModeLinear320);
    const auto at = intro.Animate(200);
    const auto own70 =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / kRefresh70));
    EXPECT_EQ(Gaps(at, own70), std::vector<double>(199, 1.0));
    EXPECT_FALSE(intro.core.OnDisplayBeat());
    EXPECT_EQ(intro.core.FrameStatsReport().find("display's frames"), std::string::npos);

    BeatFixture f(60.0);
    f.Animate(DisplayBeat::kMeasured + 2);
    ASSERT_TRUE(f.core.OnDisplayBeat());
    f.host.display->stopsAt = f.host.now + 10 * f.displayPeriod;
    const auto gaps = Gaps(f.Animate(40), f.period);
    EXPECT_FALSE(f.core.OnDisplayBeat());
    for (std::size_t i = 0; i < gaps.size(); ++i)
        EXPECT_LE(gaps[i], 1.5) << i;
    EXPECT_EQ(std::vector<double>(gaps.end() - 20, gaps.end()), std::vector<double>(20, 1.0))
        << "the own clock's period once the frames stopped";
}

// On the beat as on the own clock: after a wait for a key the next tick is the
// next display frame, nothing made up; a program that fell behind gets at most
// four of the frames it missed at once, and the rest are lost.
TEST(RealTimeCore, OnTheBeatAKeyWaitMakesNothingUpAndMissedFramesAreMadeUpFourAtMost) {
    BeatFixture f(60.0);
    f.Animate(DisplayBeat::kMeasured + 2);
    f.WaitForKeyArrivingAfter(milliseconds(300) + f.displayPeriod / 3);
    const Clock::time_point key = f.host.now;
    const auto afterKey = f.Animate(3);
    EXPECT_GT(afterKey[0], key);
    EXPECT_LE(afterKey[0] - key, f.displayPeriod);
    EXPECT_TRUE(f.core.OnDisplayBeat());

    // Nine frames begin while the program is busy.
    // A page asks for no frames while the program waits for a key: after the key
    // the first tick is the first frame that comes, and the frames after it follow.
    f.host.display->stopsAt = f.host.now;
    f.WaitForKeyArrivingAfter(milliseconds(500));
    const Clock::time_point firstAfterKey = f.host.now + milliseconds(7);
    f.host.display->next = firstAfterKey;
    f.host.display->stopsAt = Clock::time_point::max();
    const auto resumed = f.Animate(3);
    EXPECT_EQ(resumed[0], firstAfterKey);
    EXPECT_EQ(Gaps(resumed, f.displayPeriod), std::vector<double>(2, 1.0));

    f.host.now += 10 * f.displayPeriod - milliseconds(1);
    const Clock::time_point from = f.host.now;
    const auto at = f.Animate(8);
    EXPECT_EQ(std::count(at.begin(), at.end(), from), 4);
    EXPECT_EQ(Gaps({at.begin() + 4, at.end()}, f.displayPeriod), std::vector<double>(3, 1.0));
    const std::string report = f.core.FrameStatsReport();
    EXPECT_NE(report.find(", 5 lost"), std::string::npos) << report;
}

// A page asks for no display frames while the program waits for a key: the first
// tick after the key is the own clock's, and the next ones the display's again.
// Going over to them hands out no tick much sooner than a period after the one
// before, whatever the display's phase.
TEST(RealTimeCore, GoingOverToTheDisplaysFramesNeverHandsOutTwoTicksAtOnce) {
    for (const double phase : {0.05, 0.25, 0.5, 0.75, 0.95}) {
        BeatFixture f(60.0);
        f.Animate(DisplayBeat::kMeasured + 2);
        ASSERT_TRUE(f.core.OnDisplayBeat());
        f.host.display->stopsAt = f.host.now;
        f.WaitForKeyArrivingAfter(milliseconds(300));
        f.host.display->stopsAt = Clock::time_point::max();
        f.host.display->next =
            f.host.now + std::chrono::duration_cast<Clock::duration>(f.displayPeriod * phase);
        const auto at = f.Animate(40);
        const auto gaps = Gaps(at, f.displayPeriod);
        for (std::size_t i = 0; i < gaps.size(); ++i)
            EXPECT_GE(gaps[i], 0.75) << "phase " << phase << ", gap " << i;
        EXPECT_TRUE(f.core.OnDisplayBeat()) << "phase " << phase;
    }
}

} // namespace
} // namespace morva
