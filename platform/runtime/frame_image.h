#pragma once
// Turns the adapter's state into pixels, the way the DAC shows them: 32-bit pixels of
// any channel layout for a host's screen, 8-bit RGB images for screenshots.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pc/vga_adapter.h"
#include "platform/runtime/planar_row.h"

namespace morva {

// A 6-bit DAC component as an 8-bit value: v << 2 | v >> 4 (so 63 becomes 255).
constexpr std::uint8_t ExpandComponent(std::uint8_t v) {
    return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

// Where a 32-bit pixel keeps its 8-bit components; fixedBits are set in every pixel
// (an opaque alpha, say).
struct PixelLayout {
    int redShift = 16;
    int greenShift = 8;
    int blueShift = 0;
    std::uint32_t fixedBits = 0xFF000000;
};

// Display rows as 32-bit pixels, through the palette registers and the DAC as they
// stood when the converter was made. Text mode has no rows.
class RowConverter {
  public:
    // planarRow: how planar rows are converted (the fastest this processor runs).
    RowConverter(const VgaAdapter& adapter, const PixelLayout& layout,
                 PlanarRowFunction planarRow = FastestPlanarRow());

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The overscan colour, which a monitor shows around the picture.
    std::uint32_t Border() const { return border_; }
    // Writes the Width() pixels of row `row` (0 .. Height() - 1).
    void ConvertRow(int row, std::uint32_t* out) const;
    // Rows first .. first + count - 1 into an image whose rows are pitch bytes apart.
    void ConvertRows(int first, int count, void* pixels, std::ptrdiff_t pitch) const;

  private:
    void ConvertLinearRow(int row, std::uint32_t* out) const;

    const VgaAdapter& adapter_;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t border_ = 0;
    // Linear mode: the pixel of each DAC entry. Planar mode: the 16 colours' tables.
    std::array<std::uint32_t, 256> colours_{};
    PlanarColours planar_;
    PlanarRowFunction planarRow_;
};

// Display rows first .. first + count - 1.
struct RowRun {
    int first = 0;
    int count = 0;
    friend bool operator==(const RowRun&, const RowRun&) = default;
};

// The runs of display rows that changed since the generation given (every row when
// something that colours them all did), in order; runs at most `gap` unchanged
// rows apart are joined, as one upload of a few extra rows costs less than two.
void ChangedRows(const VgaAdapter& adapter, std::uint64_t since, int gap,
                 std::vector<RowRun>& runs);
// The gap presenting joins changed runs across: a few unchanged rows sent along
// cost less than another upload.
inline constexpr int kJoinGap = 8;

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
