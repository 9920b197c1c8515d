#pragma once
// Turns the adapter's state into 8-bit RGB pixels, the way the DAC shows them.
#include <cstdint>
#include <vector>

#include "platform/vga_adapter.h"

namespace morva {

// A 6-bit DAC component as an 8-bit value: v << 2 | v >> 4 (so 63 becomes 255).
constexpr std::uint8_t ExpandComponent(std::uint8_t v) {
    return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // width * height * 3 bytes, row after row
    std::uint8_t border[3] = {0, 0, 0};
};

// The display as it stands: one pixel per pixel of the mode, no border (the border
// colour is given apart). Text mode gives a 0 x 0 image.
void RenderFrame(const VgaAdapter& adapter, FrameImage& image);

} // namespace morva
