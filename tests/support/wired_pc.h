#pragma once
// The programs' machine (AssembledPc) with a host and a kit that need nothing but the
// keyboard buffer and the adapter. The test machine and the benchmarks' machine are
// both this.
#include <filesystem>
#include <utility>

#include "platform/pc/assembled_pc.h"

namespace morva::testing {

template <class HostType, class KitType> struct WiredPc : AssembledPc<HostType, KitType> {
    // folder is where DOS files are looked up; the failAlloc-th block request fails.
    explicit WiredPc(std::filesystem::path folder, int failAlloc = 0)
        : AssembledPc<HostType, KitType>(
              {std::move(folder), failAlloc}, [] { return KitType(); },
              [](KeyboardBuffer& buffer, const VgaAdapter& video) {
                  return HostType(buffer, video);
              }) {}

    // Puts the adapter in the planar mode with text-plane state (writes and reads on
    // plane 3), as the menu and the reader draw.
    void EnterTextPlaneState() {
        this->adapter.SetVideoMode(kModePlanar640);
        this->adapter.SetMapMask(8);
        this->adapter.SetReadMap(3);
    }
};

} // namespace morva::testing
