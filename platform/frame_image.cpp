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

// Byte k of kSpread[b] is bit 7 - k of b: a plane byte's eight pixels, leftmost first,
// one byte each, so that four planes combine into eight colour indices at once.
constexpr std::array<std::uint64_t, 256> MakeSpread() {
    std::array<std::uint64_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        for (int k = 0; k < 8; ++k) {
            table[b] |= static_cast<std::uint64_t>((b >> (7 - k)) & 1) << (8 * k);
        }
    }
    return table;
}
constexpr std::array<std::uint64_t, 256> kSpread = MakeSpread();

void RenderPlanar(const VgaAdapter& adapter, FrameImage& image) {
    std::array<Colour, 16> colours;
    for (int i = 0; i < 16; ++i)
        colours[i] = DacColour(adapter, adapter.PaletteRegisters()[i]);
    const auto p0 = adapter.Plane(0), p1 = adapter.Plane(1), p2 = adapter.Plane(2),
               p3 = adapter.Plane(3);
    std::uint8_t* out = image.rgb.data();
    for (std::size_t offset = 0; offset < 80u * 480u; ++offset) {
        const std::uint64_t indices = kSpread[p0[offset]] | kSpread[p1[offset]] << 1 |
                                      kSpread[p2[offset]] << 2 | kSpread[p3[offset]] << 3;
        for (int k = 0; k < 8; ++k) {
            const Colour& c = colours[(indices >> (8 * k)) & 0x0F];
            out[0] = c[0];
            out[1] = c[1];
            out[2] = c[2];
            out += 3;
        }
    }
}

void RenderLinear(const VgaAdapter& adapter, FrameImage& image) {
    std::array<Colour, 256> colours;
    for (int i = 0; i < 256; ++i)
        colours[i] = DacColour(adapter, i);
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
    for (int i = 0; i < 3; ++i)
        image.border[i] = border[i];
    if (adapter.Mode() == kModePlanar640) RenderPlanar(adapter, image);
    if (adapter.Mode() == kModeLinear320) RenderLinear(adapter, image);
}

} // namespace morva
