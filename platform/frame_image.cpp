#include "platform/frame_image.h"

#include <array>

namespace morva {

namespace {

using Colour = std::array<std::uint8_t, 3>;

Colour DacColour(const VgaAdapter& adapter, int entry) {
    const auto& dac = adapter.Dac();
    const std::size_t i = static_cast<std::size_t>(entry & 0xFF) * 3;
    return {ExpandComponent(dac[i]), ExpandComponent(dac[i + 1]), ExpandComponent(dac[i + 2])};
}

void RenderPlanar(const VgaAdapter& adapter, FrameImage& image) {
    std::array<Colour, 16> colours;
    for (int i = 0; i < 16; ++i) colours[i] = DacColour(adapter, adapter.PaletteRegisters()[i]);
    const auto p0 = adapter.Plane(0), p1 = adapter.Plane(1), p2 = adapter.Plane(2),
               p3 = adapter.Plane(3);
    std::uint8_t* out = image.rgb.data();
    for (std::size_t offset = 0; offset < 80u * 480u; ++offset) {
        for (int bit = 7; bit >= 0; --bit) {
            const int index = ((p0[offset] >> bit) & 1) | (((p1[offset] >> bit) & 1) << 1) |
                              (((p2[offset] >> bit) & 1) << 2) | (((p3[offset] >> bit) & 1) << 3);
            const Colour& c = colours[index];
            *out++ = c[0];
            *out++ = c[1];
            *out++ = c[2];
        }
    }
}

void RenderLinear(const VgaAdapter& adapter, FrameImage& image) {
    std::array<Colour, 256> colours;
    for (int i = 0; i < 256; ++i) colours[i] = DacColour(adapter, i);
    const auto pixels = adapter.Plane(0);
    std::uint8_t* out = image.rgb.data();
    for (std::size_t i = 0; i < 320u * 200u; ++i) {
        const Colour& c = colours[pixels[i]];
        *out++ = c[0];
        *out++ = c[1];
        *out++ = c[2];
    }
}

} // namespace

void RenderFrame(const VgaAdapter& adapter, FrameImage& image) {
    image.width = adapter.Width();
    image.height = adapter.Height();
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    const Colour border = DacColour(adapter, adapter.Overscan());
    for (int i = 0; i < 3; ++i) image.border[i] = border[i];
    if (adapter.Mode() == kModePlanar640) RenderPlanar(adapter, image);
    if (adapter.Mode() == kModeLinear320) RenderLinear(adapter, image);
}

} // namespace morva
