// The window host over SDL's dummy video driver: windows, keys, quitting and the
// console phase, with events put in the queue as the desktop would send them, on a
// clock of the test's own that moves only when the host waits.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/pc/exit_codes.h"
#include "platform/sdl/sdl_host.h"
#include "tests/window/dummy_video_test.h"

namespace morva {
namespace {

std::vector<SDL_Window*> WindowsTitled(const std::string& title) {
    std::vector<SDL_Window*> found;
    for (Uint32 id = 1; id < 256; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window && title == SDL_GetWindowTitle(window)) found.push_back(window);
    }
    return found;
}

// The title of the one window open.
std::string ShownTitle() {
    for (Uint32 id = 1; id < 256; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return SDL_GetWindowTitle(window);
    }
    return "(no window)";
}

struct IdleForEver {};

// Time moves to the end of each wait unless an event is already in SDL's queue; a
// wait for ever with nothing queued would never end, so it throws.
class FakeWaits final : public SdlWaits {
  public:
    Clock::time_point Now() const override { return now; }
    void WaitForEvent(std::optional<Clock::time_point> until) override {
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        if (!until) throw IdleForEver{};
        if (*until > now) now = *until;
    }

    Clock::time_point now{std::chrono::seconds(1000)};
};

class SdlHostTest : public DummyVideoTest {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("morva2-host-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        host = std::make_unique<SdlHost>(keys, adapter, folder, WindowOptions{}, waits);
    }
    void TearDown() override {
        host.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        std::filesystem::remove_all(folder);
    }

    void SetMode(std::uint8_t mode) {
        adapter.SetVideoMode(mode);
        host->ModeChanged();
    }
    static void Key(SDL_Scancode code, Uint16 modifiers = KMOD_NONE, bool down = true,
                    Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.scancode = code;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
    static void Window(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(what);
        SDL_PushEvent(&event);
    }
    std::vector<Keystroke> TakeKeys() {
        std::vector<Keystroke> taken;
        while (const auto key = keys.Pop())
            taken.push_back(*key);
        return taken;
    }

    std::filesystem::path folder;
    FakeWaits waits;
    VgaAdapter adapter;
    KeyboardBuffer keys;
    std::unique_ptr<SdlHost> host;
};

TEST_F(SdlHostTest, OneWindowFromTheFirstGraphicsModeUntilTheTextMode) {
    EXPECT_TRUE(WindowsTitled(kWindowTitle).empty()) << "no window in the console phase";
    SetMode(kModeLinear320);
    const auto first = WindowsTitled(kWindowTitle);
    ASSERT_EQ(first.size(), 1u);
    SetMode(kModePlanar640);
    EXPECT_EQ(WindowsTitled(kWindowTitle), first) << "the same window for the next mode";
    SetMode(kModeText);
    EXPECT_TRUE(WindowsTitled(kWindowTitle).empty());
}

TEST_F(SdlHostTest, WindowKeysReachTheBufferAsPcKeystrokes) {
    SetMode(kModePlanar640);
    Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_DOWN, KMOD_NONE, false);
    Key(SDL_SCANCODE_X, KMOD_LSHIFT);
    Key(SDL_SCANCODE_X, KMOD_LSHIFT, true, 1); // the desktop's own repeat
    Key(SDL_SCANCODE_RETURN, KMOD_LALT);       // fullscreen, the window's key
    Key(SDL_SCANCODE_LSHIFT);                  // types nothing
    Key(SDL_SCANCODE_KP_2, KMOD_NUM);
    Key(SDL_SCANCODE_GRAVE);
    host->PollInput();
    const std::vector<Keystroke> expected = {{0x50, 0}, {0x2D, 'X'}, {0x50, '2'}, {0x29, '`'}};
    EXPECT_EQ(TakeKeys(), expected);
}

TEST_F(SdlHostTest, KeysBeyondFifteenAreDroppedUntilTheProgramReads) {
    SetMode(kModePlanar640);
    for (int i = 0; i < 20; ++i)
        Key(SDL_SCANCODE_DOWN);
    host->PollInput();
    EXPECT_EQ(keys.Size(), KeyboardBuffer::kCapacity);
}

// The PNG's size from its header (big-endian width and height after "IHDR").
std::pair<int, int> PngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto word = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {word(16), word(20)};
}

TEST_F(SdlHostTest, CtrlF5SavesTheDisplayAtTheModesOwnSizeWithoutOverwriting) {
    SetMode(kModeLinear320);
    Key(SDL_SCANCODE_F5, KMOD_LCTRL);
    host->PollInput();
    SetMode(kModePlanar640);
    Key(SDL_SCANCODE_F5, KMOD_RCTRL);
    host->PollInput();
    EXPECT_TRUE(keys.Empty()) << "the window's own key does not reach the program";
    EXPECT_EQ(PngSize(folder / "morva2-shot-001.png"), std::make_pair(320, 200));
    EXPECT_EQ(PngSize(folder / "morva2-shot-002.png"), std::make_pair(640, 480));
}

struct TitleCase {
    const char* name;
    bool folderThere; // else the shot cannot be written
    const char* note; // what the title says after the window's own
};

class ShotTitles : public SdlHostTest, public ::testing::WithParamInterface<TitleCase> {};

// The title says where the shot went (or that it failed) for three seconds of the
// host's clock, then the plain title is back; a menu idle meanwhile wakes once, at
// that moment, and then waits for ever.
TEST_P(ShotTitles, SayWhereTheShotWentForThreeSecondsThenGo) {
    SetMode(kModePlanar640);
    ASSERT_EQ(ShownTitle(), kWindowTitle);
    if (!GetParam().folderThere) std::filesystem::remove_all(folder);
    ::testing::internal::CaptureStderr();
    Key(SDL_SCANCODE_F5, KMOD_LCTRL);
    host->PollInput();
    ::testing::internal::GetCapturedStderr();
    const auto pressed = waits.now;
    const std::string during = ShownTitle();
    EXPECT_EQ(during.rfind(std::string(kWindowTitle) + " - " + GetParam().note, 0), 0u) << during;
    if (GetParam().folderThere) {
        EXPECT_NE(during.find("morva2-shot-001.png"), std::string::npos);
    }
    waits.now += std::chrono::milliseconds(2900);
    host->PollInput();
    EXPECT_EQ(ShownTitle(), during) << "still shown just before its time";
    EXPECT_THROW(host->WaitForInput(), IdleForEver);
    EXPECT_EQ(waits.now - pressed, std::chrono::seconds(3)) << "one wake, at the deadline";
    EXPECT_EQ(ShownTitle(), kWindowTitle);
}

INSTANTIATE_TEST_SUITE_P(SavedAndNot, ShotTitles,
                         ::testing::Values(TitleCase{"Saved", true, "saved "},
                                           TitleCase{"NotSaved", false, "screenshot not saved"}),
                         [](const ::testing::TestParamInfo<TitleCase>& p) { return p.param.name; });

// While the program draws frames the plain title comes back on time as well.
TEST_F(SdlHostTest, TheShotsTitleGoesWhileFramesRun) {
    SetMode(kModeLinear320);
    ::testing::internal::CaptureStderr();
    Key(SDL_SCANCODE_F5, KMOD_LCTRL);
    host->PollInput();
    ::testing::internal::GetCapturedStderr();
    const auto pressed = waits.now;
    ASSERT_NE(ShownTitle(), kWindowTitle);
    while (waits.now - pressed < std::chrono::seconds(3))
        host->FrameTick();
    EXPECT_EQ(ShownTitle(), kWindowTitle);
}

// The note is short, ASCII and shows no control byte, whatever the folder is called.
TEST(SavedShotNote, GivesAShortPlainPathWholeOthersByNameControlBytesEscaped) {
    const struct {
        std::filesystem::path path;
        std::string note;
    } cases[] = {
        {"morva2-shot-001.png", "saved morva2-shot-001.png"},
        {"/home/ann/Pictures/morva2-shot-002.png", "saved /home/ann/Pictures/morva2-shot-002.png"},
        {"/home/ann/" + std::string(60, 'p') + "/morva2-shot-003.png",
         "saved .../morva2-shot-003.png"},
        {"/home/ann/Bilder \xc3\xa4/morva2-shot-004.png", "saved .../morva2-shot-004.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SavedShotNote(c.path), c.note) << c.path;
    TitleNote title("T");
    EXPECT_EQ(title.Show("saved /tmp/a\nb\x1b/x.png", {}), "T - saved /tmp/a\\nb\\x1b/x.png");
}

class QuitEvents : public SdlHostTest, public ::testing::WithParamInterface<bool> {};

// Closing the window (or a quit from the desktop) ends the wait the program is in,
// and no later wait blocks.
TEST_P(QuitEvents, EndEveryWaitAndNoLaterWaitBlocks) {
    SetMode(kModePlanar640);
    if (GetParam()) {
        Window(SDL_WINDOWEVENT_CLOSE);
    } else {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    EXPECT_THROW(host->WaitForInput(), HostQuit);
    EXPECT_NO_THROW(host->FrameTick());
    EXPECT_NO_THROW(host->PollInput());
    EXPECT_THROW(host->WaitForInput(), HostQuit) << "no key will come";
    SetMode(kModeText);
}

INSTANTIATE_TEST_SUITE_P(WindowCloseAndQuit, QuitEvents, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "WindowClosed" : "DesktopQuit";
                         });

TEST_F(SdlHostTest, AHeldKeyRepeatsAfterTheDelayUntilReleased) {
    SetMode(kModePlanar640);
    host->SetTypematic(0, 5); // 250 ms, 18.5 a second
    Key(SDL_SCANCODE_DOWN);
    host->WaitForInput();
    const std::vector<Keystroke> down = {{0x50, 0}};
    ASSERT_EQ(TakeKeys(), down);
    const auto pressed = waits.now;
    host->WaitForInput(); // wakes for the repeat with no event coming
    EXPECT_EQ(waits.now - pressed, std::chrono::milliseconds(250));
    EXPECT_EQ(TakeKeys(), down);
    Key(SDL_SCANCODE_DOWN, KMOD_NONE, false);
    host->PollInput();
    TakeKeys();
    waits.now += std::chrono::seconds(1); // well past the next repeat
    host->PollInput();
    EXPECT_TRUE(keys.Empty()) << "released: no more repeats";
    EXPECT_THROW(host->WaitForInput(), IdleForEver) << "nothing held: the wait is for ever";
}

TEST_F(SdlHostTest, LosingTheFocusReleasesTheHeldKey) {
    SetMode(kModePlanar640);
    host->SetTypematic(0, 5);
    Key(SDL_SCANCODE_UP);
    host->PollInput();
    ASSERT_EQ(TakeKeys().size(), 1u);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    host->PollInput();
    waits.now += std::chrono::seconds(1); // well past the delay
    host->PollInput();
    EXPECT_TRUE(keys.Empty());
}

// Standard input replaced by a pipe holding the given bytes, for one test.
class PipedInput {
  public:
    explicit PipedInput(const std::string& bytes) {
        int ends[2];
        if (pipe(ends) != 0) std::abort();
        if (write(ends[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            std::abort();
        }
        close(ends[1]);
        saved_ = dup(0);
        dup2(ends[0], 0);
        close(ends[0]);
    }
    ~PipedInput() {
        dup2(saved_, 0);
        close(saved_);
    }

  private:
    int saved_;
};

TEST(SdlHostConsole, ReadsKeysFromStandardInputUntilItEnds) {
    PipedInput input("q\x1b[By");
    VgaAdapter adapter;
    KeyboardBuffer keys;
    SdlHost host(keys, adapter, std::filesystem::temp_directory_path());
    EXPECT_EQ(host.ReadCharacter(), 'q');
    host.WaitForInput();
    EXPECT_EQ(keys.Pop(), (Keystroke{0x50, 0}));
    host.WaitForInput();
    EXPECT_EQ(keys.Pop(), (Keystroke{0x15, 'y'}));
    ::testing::internal::CaptureStderr();
    try {
        host.WaitForInput();
        ADD_FAILURE() << "returned after the input ended";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, kExitInputEnded);
    }
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                  "morva2: standard input ended before an answer"),
              std::string::npos);
}

} // namespace
} // namespace morva
