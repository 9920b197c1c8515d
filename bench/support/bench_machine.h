#pragma once
// An emulated PC for benchmarks: a host that never waits, so a retrace costs nothing
// but the call, and a kit that plays nothing.
#include <cstdint>
#include <string_view>

#include "platform/pc/emulated_pc.h"
#include "tests/support/wired_pc.h"

namespace morva::bench {

class NoWaitHost final : public Host {
  public:
    using Host::Host;
    void ModeChanged() override {}
    void FrameTick() override {}
    void PollInput() override {}
    void WaitForInput() override {}
    void SetTypematic(std::uint8_t, std::uint8_t) override {}
    void Write(std::string_view) override {}
    unsigned char ReadCharacter() override { return 'n'; }
};

class SilentKit final : public MusicKit {
  public:
    void SoundSetupDialog(Console&) override {}
    void InitSoundDevice(Console&) override {}
    bool LoadModule(std::string_view, Console&) override { return true; }
    void StartMusic() override {}
    void StopMusic() override {}
    void FreeModule() override {}
};

// Everything wired together as the tests have it, the adapter in the planar mode with
// the text plane's state, as the menu and the reader draw.
struct BenchMachine : testing::WiredPc<NoWaitHost, SilentKit> {
    BenchMachine() : WiredPc(".") { EnterTextPlaneState(); }
};

} // namespace morva::bench
