#pragma once
// An emulated PC wired together as the programs wire it: the real adapter, keyboard
// buffer and DOS services, with a host and a music kit of the user's choosing. The
// test machine and the benchmarks' machine are both this.
#include <filesystem>
#include <utility>

#include "platform/pc/emulated_pc.h"

namespace morva::testing {

template <class HostType, class KitType> struct WiredPc {
    // folder is where DOS files are looked up; the failAlloc-th block request fails.
    explicit WiredPc(std::filesystem::path folder, int failAlloc = 0)
        : memory(failAlloc), files(std::move(folder)), host(keys, adapter),
          pc({adapter, keys, memory, files, kit, host}) {}

    // Puts the adapter in the planar mode with text-plane state (writes and reads on
    // plane 3), as the menu and the reader draw.
    void EnterTextPlaneState() {
        adapter.SetVideoMode(kModePlanar640);
        adapter.SetMapMask(8);
        adapter.SetReadMap(3);
    }

    VgaAdapter adapter;
    KeyboardBuffer keys;
    DosMemory memory;
    DosFiles files;
    KitType kit;
    HostType host;
    EmulatedPc pc;
};

} // namespace morva::testing
