// The window and the page given the same keys at the same moments type the same
// keystrokes at the same frames: what a key means (the system's repeats, the
// modifiers, the host's own keys) is decided once for both. Each host runs on a
// clock of the test's own.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/sdl/sdl_host.h"
#include "platform/web/web_host.h"
#include "tests/support/fake_page.h"
#include "tests/window/dummy_video_test.h"

namespace morva {
namespace {

// A key going down or up at a frame, as both desktops report it.
struct KeyAt {
    int frame;
    bool down;
    SDL_Scancode key; // its USB usage as well
    Uint16 modifiers;
    bool repeat; // the system's own repeat of a held key
};

struct Typed {
    int frame;
    Keystroke key;
    friend bool operator==(const Typed&, const Typed&) = default;
};

void PrintTo(const Typed& t, std::ostream* os) {
    *os << "frame " << t.frame << ": " << int(t.key.scan) << "/" << int(t.key.character);
}

class SdlWaitsOnAClock final : public SdlWaits {
  public:
    Clock::time_point Now() const override { return now; }
    void WaitForEvent(std::optional<Clock::time_point> until) override {
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        if (until && *until > now) now = *until;
    }
    Clock::time_point now{std::chrono::seconds(1000)};
};

// Runs `frames` retraces of the 640x480 mode on a host, handing it the keys due at
// each frame first; the keystrokes taken out of the buffer after each frame.
std::vector<Typed> RunKeys(Host& host, VgaAdapter& adapter, KeyboardBuffer& keys,
                           const std::vector<KeyAt>& script, int frames,
                           const std::function<void(const KeyAt&)>& post) {
    adapter.SetVideoMode(kModePlanar640);
    host.ModeChanged();
    host.SetTypematic(0, 5); // 250 ms, then 18.5 a second
    std::vector<Typed> typed;
    for (int frame = 0; frame < frames; ++frame) {
        for (const KeyAt& k : script) {
            if (k.frame == frame) post(k);
        }
        host.FrameTick();
        while (const auto key = keys.Pop())
            typed.push_back({frame, *key});
    }
    return typed;
}

class HostsAgree : public DummyVideoTest {};

TEST_F(HostsAgree, AHeldDownIsEndedByShiftInTheWindowAndOnThePage) {
    const std::vector<KeyAt> script = {
        {1, true, SDL_SCANCODE_DOWN, KMOD_NONE, false},
        {20, true, SDL_SCANCODE_DOWN, KMOD_NONE, true}, // the desktop's repeats, dropped
        {25, true, SDL_SCANCODE_DOWN, KMOD_NONE, true},
        {40, true, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, false},
        {45, true, SDL_SCANCODE_DOWN, KMOD_LSHIFT, true},
        {60, false, SDL_SCANCODE_LSHIFT, KMOD_NONE, false},
        {70, true, SDL_SCANCODE_RETURN, KMOD_LALT, false}, // the host's own
        {71, false, SDL_SCANCODE_RETURN, KMOD_NONE, false},
        {80, false, SDL_SCANCODE_DOWN, KMOD_NONE, false},
        {90, true, SDL_SCANCODE_X, KMOD_LSHIFT, false},
        {91, false, SDL_SCANCODE_X, KMOD_LSHIFT, false},
    };
    constexpr int kFrames = 130;

    std::vector<Typed> window;
    {
        VgaAdapter adapter;
        KeyboardBuffer keys;
        SdlWaitsOnAClock waits;
        SdlHost host(keys, adapter, std::filesystem::temp_directory_path(), WindowOptions{}, waits);
        window = RunKeys(host, adapter, keys, script, kFrames, [](const KeyAt& k) {
            SDL_Event event{};
            event.type = k.down ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.state = k.down ? SDL_PRESSED : SDL_RELEASED;
            event.key.repeat = k.repeat ? 1 : 0;
            event.key.keysym.scancode = k.key;
            event.key.keysym.mod = k.modifiers;
            SDL_PushEvent(&event);
        });
        adapter.SetVideoMode(kModeText);
        host.ModeChanged();
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    std::vector<Typed> page;
    {
        VgaAdapter adapter;
        KeyboardBuffer keys;
        testing::FakePage fake;
        WebHost host(keys, adapter, fake);
        page = RunKeys(host, adapter, keys, script, kFrames, [&fake](const KeyAt& k) {
            PageEvent event;
            event.kind = k.down ? PageEventKind::KeyDown : PageEventKind::KeyUp;
            event.usage = k.key;
            event.repeat = k.repeat;
            event.modifiers.shift = (k.modifiers & KMOD_SHIFT) != 0;
            event.modifiers.alt = (k.modifiers & KMOD_ALT) != 0;
            fake.events.push_back(event);
        });
        EXPECT_EQ(fake.calls, (std::vector<std::string>{"fullscreen"}));
    }

    EXPECT_EQ(window, page);
    // Down once, its own repeats from 250 ms (15 frames at 60 Hz) until Shift went
    // down at frame 40, then Shift+x.
    ASSERT_GE(window.size(), 4u);
    EXPECT_EQ(window.front(), (Typed{1, {0x50, 0}}));
    EXPECT_EQ(window.back(), (Typed{90, {0x2D, 'X'}}));
    for (std::size_t i = 0; i + 1 < window.size(); ++i) {
        EXPECT_EQ(window[i].key, (Keystroke{0x50, 0})) << i;
        EXPECT_LT(window[i].frame, 40) << "Shift ended the repeat";
    }
    EXPECT_GE(window.size(), 6u) << "the program's own repeats came before Shift";
}

} // namespace
} // namespace morva
