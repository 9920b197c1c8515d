#pragma once
// One row of the 640x480 16-colour mode as 32-bit pixels: 80 bytes of each of the
// four planes, eight pixels a byte (leftmost in bit 7), the four planes' bits of a
// pixel forming its colour index. Two ways: portable C++, and x86 byte shuffles.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/pc/pc.h"

namespace morva {

// What a row conversion needs of the palette: the 16 pixels, and tables made of them.
struct PlanarColours {
    explicit PlanarColours(const std::array<std::uint32_t, 16>& pixels);

    std::array<std::uint32_t, 16> pixels{};
    // Two pixels, the left one first in memory, for each pair of indices (left one in
    // the low nibble).
    std::array<std::uint64_t, 256> pairs{};
    // Byte k (in memory order) of each of the 16 pixels, for byte shuffles.
    alignas(16) std::array<std::array<std::uint8_t, 16>, 4> channels{};
};

using PlanarRowFunction = void (*)(const std::uint8_t* const planes[4],
                                   const PlanarColours& colours, std::uint32_t* out);

void ConvertPlanarRowPortable(const std::uint8_t* const planes[4], const PlanarColours& colours,
                              std::uint32_t* out);

// A conversion and the instruction set it is written for.
struct PlanarRowKernel {
    const char* name;
    PlanarRowFunction convert;
};
// Every conversion this processor runs, the portable one first and the fastest
// last; they all give the same pixels.
std::vector<PlanarRowKernel> PlanarRowKernels();
// The fastest of them.
PlanarRowFunction FastestPlanarRow();

} // namespace morva
