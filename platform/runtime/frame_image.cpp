#include "platform/runtime/frame_image.h"

#include <cstring>

namespace morva {

namespace {

std::uint32_t DacPixel(const VgaAdapter& adapter, int entry, const PixelLayout& layout) {
    const auto& dac = adapter.Dac();
    const std::size_t i = static_cast<std::size_t>(entry & 0xFF) * 3;
    return layout.fixedBits |
           static_cast<std::uint32_t>(ExpandComponent(dac[i])) << layout.redShift |
           static_cast<std::uint32_t>(ExpandComponent(dac[i + 1])) << layout.greenShift |
           static_cast<std::uint32_t>(ExpandComponent(dac[i + 2])) << layout.blueShift;
}

std::array<std::uint32_t, 16> AttributeColours(const VgaAdapter& adapter,
                                               const PixelLayout& layout) {
    std::array<std::uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i)
        colours[i] = DacPixel(adapter, adapter.PaletteRegisters()[i], layout);
    return colours;
}

} // namespace

RowConverter::RowConverter(const VgaAdapter& adapter, const PixelLayout& layout,
                           PlanarRowFunction planarRow)
    : adapter_(adapter), width_(adapter.Width()), height_(adapter.Height()),
      border_(DacPixel(adapter, adapter.Overscan(), layout)),
      planar_(AttributeColours(adapter, layout)), planarRow_(planarRow) {
    if (adapter.Mode() == kModeLinear320) {
        for (int i = 0; i < 256; ++i)
            colours_[i] = DacPixel(adapter, i, layout);
    }
}

void RowConverter::ConvertRow(int row, std::uint32_t* out) const {
    if (adapter_.Mode() == kModePlanar640) {
        const std::size_t start = static_cast<std::size_t>(row) * kPlanarRowBytes;
        const std::uint8_t* const planes[4] = {
            adapter_.Plane(0).data() + start, adapter_.Plane(1).data() + start,
            adapter_.Plane(2).data() + start, adapter_.Plane(3).data() + start};
        planarRow_(planes, planar_, out);
    }
    if (adapter_.Mode() == kModeLinear320) ConvertLinearRow(row, out);
}

void RowConverter::ConvertRows(int first, int count, void* pixels, std::ptrdiff_t pitch) const {
    auto* bytes = static_cast<std::uint8_t*>(pixels);
    for (int row = first; row < first + count; ++row, bytes += pitch)
        ConvertRow(row, reinterpret_cast<std::uint32_t*>(bytes));
}

void RowConverter::ConvertLinearRow(int row, std::uint32_t* out) const {
    const std::uint8_t* pixels =
        adapter_.Plane(0).data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
    for (int x = 0; x < width_; ++x)
        out[x] = colours_[pixels[x]];
}

void ChangedRows(const VgaAdapter& adapter, std::uint64_t since, int gap,
                 std::vector<RowRun>& runs) {
    runs.clear();
    const int height = adapter.Height();
    if (adapter.FrameGeneration() > since) {
        if (height > 0) runs.push_back({0, height});
        return;
    }
    for (int row = 0; row < height; ++row) {
        if (!adapter.RowChangedSince(row, since)) continue;
        if (!runs.empty() && row - (runs.back().first + runs.back().count) <= gap) {
            runs.back().count = row + 1 - runs.back().first;
        } else {
            runs.push_back({row, 1});
        }
    }
}

void RenderFrame(const VgaAdapter& adapter, FrameImage& image) {
    const PixelLayout layout{16, 8, 0, 0};
    const RowConverter converter(adapter, layout);
    image.width = converter.Width();
    image.height = converter.Height();
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    auto split = [](std::uint32_t pixel, std::uint8_t* rgb) {
        rgb[0] = static_cast<std::uint8_t>(pixel >> 16);
        rgb[1] = static_cast<std::uint8_t>(pixel >> 8);
        rgb[2] = static_cast<std::uint8_t>(pixel);
    };
    split(converter.Border(), image.border);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(image.width));
    std::uint8_t* out = image.rgb.data();
    for (int y = 0; y < image.height; ++y) {
        converter.ConvertRow(y, row.data());
        for (const std::uint32_t pixel : row) {
            split(pixel, out);
            out += 3;
        }
    }
}

} // namespace morva
