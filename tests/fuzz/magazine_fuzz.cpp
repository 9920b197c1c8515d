// The whole magazine under arbitrary input: from the notice and the music question
// through the sound set-up, the intro, the menu and the articles, with keys the
// input makes up. Each command byte picks how the next keys come: a raw keystroke
// (any scan code and character), a chunk of bytes as typed at a terminal, a
// character by the US layout, or frames that pass with no key. The console goes to
// the page's 80x25 text screen. A run ends at X in the menu, when the input is used
// up while the program waits, or after a frame budget.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "flow/magazine.h"
#include "platform/music/wav_recorder.h"
#include "platform/music/xmp_kit.h"
#include "platform/pc/assembled_pc.h"
#include "platform/pc/key_codes.h"
#include "platform/sdl/terminal_keys.h"
#include "platform/web/text_screen.h"

namespace {

using namespace morva;

// The run is over: the input is used up, or the frame budget.
struct RunOver {};

// Enough for the intro, the menu and a few articles; a longer run finds no more.
constexpr std::uint64_t kMostFrames = 6000;

class FuzzHost final : public Host {
  public:
    FuzzHost(KeyboardBuffer& keys, const VgaAdapter& adapter, std::span<const std::uint8_t> input)
        : Host(keys, adapter), input_(input) {}

    void ModeChanged() override {}
    void FrameTick() override {
        if (++frames_ > kMostFrames) throw RunOver{};
        if (framesToWait_ > 0) {
            --framesToWait_;
            return;
        }
        Feed();
    }
    void PollInput() override {}
    void WaitForInput() override {
        framesToWait_ = 0;
        while (keys_.Empty() && next_ < input_.size())
            Feed();
        if (keys_.Empty()) throw RunOver{};
    }
    void SetTypematic(std::uint8_t, std::uint8_t) override {}
    void Write(std::string_view bytes) override { screen_.Write(bytes); }

  private:
    std::uint8_t Next() { return next_ < input_.size() ? input_[next_++] : 0; }

    // One command of the input.
    void Feed() {
        if (next_ >= input_.size()) return;
        const std::uint8_t command = Next();
        switch (command % 4) {
        case 0: { // a raw keystroke
            const std::uint8_t scan = Next();
            keys_.Push({scan, Next()});
            break;
        }
        case 1: { // bytes typed at a terminal
            const std::size_t length = std::min<std::size_t>(Next() % 16, input_.size() - next_);
            const auto* bytes = reinterpret_cast<const char*>(input_.data() + next_);
            next_ += length;
            for (const Keystroke& key : DecodeTerminalBytes(std::string_view(bytes, length)))
                keys_.Push(key);
            break;
        }
        case 2: // a character by the US layout
            if (const auto key = KeystrokeForCharacter(static_cast<char>(Next()))) keys_.Push(*key);
            break;
        default: // frames with no key
            framesToWait_ = command / 4u;
            break;
        }
    }

    std::span<const std::uint8_t> input_;
    std::size_t next_ = 0;
    std::uint64_t frames_ = 0;
    std::uint64_t framesToWait_ = 0;
    TextScreen screen_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The build's own data file and module, read as the window program reads them.
    const std::filesystem::path folder = MORVA_RUN_DIR;
    DiscardingOutput output;
    AssembledPc<FuzzHost, XmpKit> machine(
        {folder}, [&] { return XmpKit(folder, output); },
        [&](KeyboardBuffer& keys, const VgaAdapter& adapter) {
            return FuzzHost(keys, adapter, std::span(data, size));
        });
    auto magazine = std::make_unique<Magazine>(machine.pc);
    try {
        RunMagazine(*magazine);
    } catch (const ProgramExit&) {
    } catch (const RunOver&) {
    }
    return 0;
}
