#include "platform/vga_adapter.h"

#include <algorithm>

namespace morva {

namespace {

// The colours a BIOS mode set loads: the default 16-colour EGA palette in the
// first 16 DAC entries, identity-like attribute registers.
constexpr std::array<std::uint8_t, 48> kDefaultDac16 = {
    0,  0,  0,  0,  0,  42, 0,  42, 0,  0,  42, 42, 42, 0,  0,  42, 0,  42, 42, 21, 0,  42, 42, 42,
    21, 21, 21, 21, 21, 63, 21, 63, 21, 21, 63, 63, 63, 21, 21, 63, 21, 63, 63, 63, 21, 63, 63, 63};
constexpr std::array<std::uint8_t, 16> kDefaultAttributes = {0,  1,  2,  3,  4,  5,  20, 7,
                                                             56, 57, 58, 59, 60, 61, 62, 63};

} // namespace

VgaAdapter::VgaAdapter() {
    SetVideoMode(kModeText);
}

void VgaAdapter::SetVideoMode(std::uint8_t mode) {
    mode_ = mode;
    for (auto& plane : planes_)
        plane.fill(0);
    dac_.fill(0);
    std::copy(kDefaultDac16.begin(), kDefaultDac16.end(), dac_.begin());
    if (mode == kModeLinear320) {
        paletteRegisters_ = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    } else {
        paletteRegisters_ = kDefaultAttributes;
    }
    overscan_ = 0;
    mapMask_ = 0x0F;
    readMap_ = 0;
    ++generation_;
}

void VgaAdapter::SetDacComponents(int firstEntry, std::span<const std::uint8_t> rgb) {
    // The DAC index advances by itself and wraps after entry 255; components are 6 bits.
    std::size_t index = static_cast<std::size_t>(firstEntry & 0xFF) * 3;
    for (std::uint8_t component : rgb) {
        dac_[index] = component & 0x3F;
        index = (index + 1) % dac_.size();
    }
    ++generation_;
}

void VgaAdapter::SetPaletteRegisters(std::span<const std::uint8_t, 17> registersAndOverscan) {
    for (int i = 0; i < 16; ++i)
        paletteRegisters_[i] = registersAndOverscan[i] & 0x3F;
    overscan_ = registersAndOverscan[16];
    ++generation_;
}

void VgaAdapter::SetOverscan(std::uint8_t colour) {
    overscan_ = colour;
    ++generation_;
}

std::uint8_t VgaAdapter::Read(std::uint16_t offset) const {
    return planes_[Planar() ? readMap_ : 0][offset];
}

void VgaAdapter::Write(std::uint16_t offset, std::uint8_t value) {
    if (!Planar()) {
        planes_[0][offset] = value;
    } else {
        for (int p = 0; p < 4; ++p)
            if (mapMask_ & (1 << p)) planes_[p][offset] = value;
    }
    ++generation_;
}

void VgaAdapter::WriteBlock(std::uint16_t offset, std::span<const std::uint8_t> bytes) {
    const std::uint8_t planes = Planar() ? mapMask_ : 1;
    while (!bytes.empty()) {
        // Up to the segment's end in one piece, then on from offset 0.
        const std::size_t piece = std::min<std::size_t>(bytes.size(), kPlaneSize - offset);
        for (int p = 0; p < 4; ++p) {
            if (planes & (1 << p)) std::copy_n(bytes.begin(), piece, planes_[p].begin() + offset);
        }
        bytes = bytes.subspan(piece);
        offset = 0;
    }
    ++generation_;
}

void VgaAdapter::Copy(std::uint16_t destination, std::uint16_t source, std::size_t count,
                      CopyOrder order) {
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t i = order == CopyOrder::Ascending ? n : count - 1 - n;
        const auto from = static_cast<std::uint16_t>(source + i);
        const auto to = static_cast<std::uint16_t>(destination + i);
        Write(to, Read(from));
    }
}

int VgaAdapter::Width() const {
    if (mode_ == kModePlanar640) return 640;
    if (mode_ == kModeLinear320) return 320;
    return 0;
}

int VgaAdapter::Height() const {
    if (mode_ == kModePlanar640) return 480;
    if (mode_ == kModeLinear320) return 200;
    return 0;
}

double VgaAdapter::RefreshRate() const {
    return mode_ == kModePlanar640 ? kRefresh60 : kRefresh70;
}

} // namespace morva
