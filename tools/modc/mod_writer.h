#pragma once
// Lays a score and its samples out as a 4-channel ProTracker module.
#include <cstdint>
#include <vector>

#include "tools/modc/score.h"

namespace morva::modc {

enum class Layout {
    kThirtyOne, // 31 instruments, "M.K." at offset 1080
    kFifteen,   // the older 15-instrument layout without a tag
};

// samples[n] belongs to instrument n (index 0 unused); missing instruments are
// written as empty headers.
std::vector<std::uint8_t> WriteModule(const Score& score, const std::vector<Sample>& samples,
                                      Layout layout);

} // namespace morva::modc
