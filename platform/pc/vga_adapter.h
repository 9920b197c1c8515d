#pragma once
// The emulated VGA: video memory as four 64 KiB planes, the DAC at 6-bit precision,
// the attribute palette registers and overscan, map mask and read map. It knows
// nothing of windows; hosts turn its state into pixels (see frame_image.h).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/pc/pc.h"

namespace morva {

class VgaAdapter {
  public:
    static constexpr std::size_t kPlaneSize = 65536;
    static constexpr int kDacEntries = 256;

    VgaAdapter();

    void SetVideoMode(std::uint8_t mode);
    void SetDacComponents(int firstEntry, std::span<const std::uint8_t> rgb);
    void SetPaletteRegisters(std::span<const std::uint8_t, 17> registersAndOverscan);
    void SetOverscan(std::uint8_t colour);
    void SetMapMask(std::uint8_t planes) { mapMask_ = planes & 0x0F; }
    void SetReadMap(std::uint8_t plane) { readMap_ = plane & 0x03; }

    std::uint8_t Read(std::uint16_t offset) const;
    void Write(std::uint16_t offset, std::uint8_t value);
    // The same as writing each byte in turn, wrapping at the segment's end.
    void WriteBlock(std::uint16_t offset, std::span<const std::uint8_t> bytes);
    void Copy(std::uint16_t destination, std::uint16_t source, std::size_t count, CopyOrder order);

    std::uint8_t Mode() const { return mode_; }
    std::uint8_t MapMask() const { return mapMask_; }
    std::uint8_t ReadMap() const { return readMap_; }
    std::uint8_t Overscan() const { return overscan_; }
    const std::array<std::uint8_t, 16>& PaletteRegisters() const { return paletteRegisters_; }
    const std::array<std::uint8_t, 3 * kDacEntries>& Dac() const { return dac_; }
    // Plane p's bytes; in mode 13h plane 0 holds the linear frame buffer.
    std::span<const std::uint8_t, kPlaneSize> Plane(int p) const { return planes_[p]; }
    // Direct access for tests and benchmarks: counts as a change of the whole picture.
    std::span<std::uint8_t, kPlaneSize> MutablePlane(int p) {
        ChangedWholeFrame();
        return planes_[p];
    }

    // Width and height of the current graphics mode (0 x 0 in text mode).
    int Width() const;
    int Height() const;
    // Frames per second of the current mode as a VGA's dot clock times them.
    double RefreshRate() const;

    // Bumped on every change that can alter what the display shows; hosts compare it
    // with the value of their last presented frame.
    std::uint64_t Generation() const { return generation_; }
    // Whether display row `row` (0 .. Height() - 1) may look different than it did at
    // the generation given: its video memory was written since, or something that
    // colours every row changed (mode, DAC, palette registers, overscan).
    bool RowChangedSince(int row, std::uint64_t generation) const {
        return frameGeneration_ > generation ||
               rowGenerations_[static_cast<std::size_t>(row)] > generation;
    }
    // The generation of the last change that concerns every row.
    std::uint64_t FrameGeneration() const { return frameGeneration_; }

  private:
    // Rows of video memory as the current mode lays them out; the last one is partial.
    static constexpr std::size_t kMostRows = kPlaneSize / kPlanarRowBytes + 1;

    bool Planar() const { return mode_ == kModePlanar640; }
    std::size_t RowBytes() const {
        return mode_ == kModeLinear320 ? kLinearRowBytes : kPlanarRowBytes;
    }
    void ChangedWholeFrame();
    // count bytes from offset on (wrapping at the segment's end) were written.
    void ChangedBytes(std::uint16_t offset, std::size_t count);
    // The read plane's bytes moved inside that plane, with a rep movs's result.
    void MoveInPlane(std::uint8_t* plane, std::uint16_t destination, std::uint16_t source,
                     std::size_t count, CopyOrder order);

    std::uint8_t mode_ = kModeText;
    std::array<std::array<std::uint8_t, kPlaneSize>, 4> planes_{};
    std::array<std::uint8_t, 3 * kDacEntries> dac_{};
    std::array<std::uint8_t, 16> paletteRegisters_{};
    std::uint8_t overscan_ = 0;
    std::uint8_t mapMask_ = 0x0F;
    std::uint8_t readMap_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t frameGeneration_ = 0;
    std::array<std::uint64_t, kMostRows> rowGenerations_{};
};

// The standard VGA refresh rates: 25.175 MHz over 800x449 (350/400-line modes, 13h and
// 03h) or 800x525 (480-line modes, 12h).
inline constexpr double kRefresh70 = 25'175'000.0 / (800.0 * 449.0);
inline constexpr double kRefresh60 = 25'175'000.0 / (800.0 * 525.0);

} // namespace morva
