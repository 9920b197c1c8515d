#include "platform/pc/vga_adapter.h"

#include <algorithm>
#include <cstring>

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
    ChangedWholeFrame();
}

void VgaAdapter::SetDacComponents(int firstEntry, std::span<const std::uint8_t> rgb) {
    // The DAC index advances by itself and wraps after entry 255; components are 6 bits.
    std::size_t index = static_cast<std::size_t>(firstEntry & 0xFF) * 3;
    for (std::uint8_t component : rgb) {
        dac_[index] = component & 0x3F;
        index = (index + 1) % dac_.size();
    }
    ChangedWholeFrame();
}

void VgaAdapter::SetPaletteRegisters(std::span<const std::uint8_t, 17> registersAndOverscan) {
    for (int i = 0; i < 16; ++i)
        paletteRegisters_[i] = registersAndOverscan[i] & 0x3F;
    overscan_ = registersAndOverscan[16];
    ChangedWholeFrame();
}

void VgaAdapter::SetOverscan(std::uint8_t colour) {
    overscan_ = colour;
    ChangedWholeFrame();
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
    ChangedBytes(offset, 1);
}

void VgaAdapter::WriteBlock(std::uint16_t offset, std::span<const std::uint8_t> bytes) {
    ChangedBytes(offset, bytes.size());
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
}

void VgaAdapter::Copy(std::uint16_t destination, std::uint16_t source, std::size_t count,
                      CopyOrder order) {
    if (count == 0) return;
    ChangedBytes(destination, count);
    const int readPlane = Planar() ? readMap_ : 0;
    const std::uint8_t planes = Planar() ? mapMask_ : 1;
    std::uint8_t* from = planes_[readPlane].data();
    const bool readPlaneWritten = (planes & (1 << readPlane)) != 0;
    if (readPlaneWritten) {
        // The read plane first, as the bytes flow through it; the other planes then
        // receive what it holds at the destination.
        MoveInPlane(from, destination, source, count, order);
        source = destination;
        count = std::min(count, kPlaneSize);
    }
    // Each remaining plane is another plane than the one read: no overlap.
    for (int p = 0; p < 4; ++p) {
        if (p == readPlane || !(planes & (1 << p))) continue;
        std::uint8_t* to = planes_[p].data();
        // More than a segment's worth: only the last lap (in the copy's order) stays.
        std::size_t done = 0, end = count;
        if (count > kPlaneSize) {
            done = order == CopyOrder::Ascending ? count - kPlaneSize : 0;
            end = done + kPlaneSize;
        }
        while (done < end) {
            const std::size_t s = (source + done) % kPlaneSize,
                              d = (destination + done) % kPlaneSize;
            const std::size_t piece = std::min({end - done, kPlaneSize - s, kPlaneSize - d});
            std::memcpy(to + d, from + s, piece);
            done += piece;
        }
    }
}

void VgaAdapter::MoveInPlane(std::uint8_t* plane, std::uint16_t destination, std::uint16_t source,
                             std::size_t count, CopyOrder order) {
    const bool ascending = order == CopyOrder::Ascending;
    // How far behind (ascending) or ahead (descending) of the byte being read the
    // copy writes; within that distance a rep movs reads back its own output.
    const std::size_t gap =
        static_cast<std::uint16_t>(ascending ? destination - source : source - destination);
    const bool readsOwnOutput = gap == 0 ? count > kPlaneSize : gap < count;
    if (readsOwnOutput) {
        for (std::size_t n = 0; n < count; ++n) {
            const std::size_t i = ascending ? n : count - 1 - n;
            plane[(destination + i) % kPlaneSize] = plane[(source + i) % kPlaneSize];
        }
        return;
    }
    // Every byte is read before anything lands on it: pieces that wrap at neither
    // end, moved in the copy's own order.
    std::array<std::size_t, 4> starts{};
    std::size_t pieces = 0;
    for (std::size_t done = 0; done < count; ++pieces) {
        starts[pieces] = done;
        const std::size_t s = (source + done) % kPlaneSize, d = (destination + done) % kPlaneSize;
        done += std::min({count - done, kPlaneSize - s, kPlaneSize - d});
    }
    for (std::size_t k = 0; k < pieces; ++k) {
        const std::size_t piece = ascending ? k : pieces - 1 - k;
        const std::size_t begin = starts[piece];
        const std::size_t end = piece + 1 < pieces ? starts[piece + 1] : count;
        std::memmove(plane + (destination + begin) % kPlaneSize,
                     plane + (source + begin) % kPlaneSize, end - begin);
    }
}

void VgaAdapter::ChangedWholeFrame() {
    frameGeneration_ = ++generation_;
}

void VgaAdapter::ChangedBytes(std::uint16_t offset, std::size_t count) {
    ++generation_;
    if (count == 0) return;
    if (count >= kPlaneSize) {
        frameGeneration_ = generation_;
        return;
    }
    const std::size_t rowBytes = RowBytes();
    const std::size_t end = offset + count; // may run past the segment's end
    auto mark = [&](std::size_t from, std::size_t to) {
        for (std::size_t row = from / rowBytes; row <= (to - 1) / rowBytes; ++row)
            rowGenerations_[row] = generation_;
    };
    mark(offset, std::min(end, kPlaneSize));
    if (end > kPlaneSize) mark(0, end - kPlaneSize);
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
