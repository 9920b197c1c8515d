#include "tools/fontc/glyph_sheet.h"

#include <vector>

#include "platform/files/png_file.h"

namespace morva::fontc {
namespace {

constexpr int kPerRow = 16;
constexpr int kGap = 2; // grey grid lines between the cells

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kGrid{96, 96, 96};
constexpr Rgb kPaper{0, 116, 152};
constexpr Rgb kInk{255, 255, 255};

} // namespace

FileFiller GlyphSheetFiller(const FontFile& font) {
    // Rounded up so that a part-filled last row gets its space: 116 glyphs give 131 / 16 = 8 rows,
    // hence 162 by 178 pixels.
    const int sheetRows = (kGlyphCount + kPerRow - 1) / kPerRow;
    const int width = kGap + kPerRow * (kGlyphColumns + kGap);
    const int height = kGap + sheetRows * (kGlyphRows + kGap);
    std::vector<Rgb> pixels(static_cast<std::size_t>(width * height), kGrid);
    for (int g = 0; g < kGlyphCount; ++g) {
        int left = kGap + (g % kPerRow) * (kGlyphColumns + kGap);
        int top = kGap + (g / kPerRow) * (kGlyphRows + kGap);
        for (int r = 0; r < kGlyphRows; ++r) {
            std::uint8_t bits = font.glyphs[static_cast<std::size_t>(g * kGlyphRows + r)];
            for (int c = 0; c < kGlyphColumns; ++c) {
                bool set = (bits & (0x80u >> c)) != 0;
                pixels[static_cast<std::size_t>((top + r) * width + left + c)] =
                    set ? kInk : kPaper;
            }
        }
    }

    std::vector<std::uint8_t> rgb;
    rgb.reserve(pixels.size() * 3);
    for (const Rgb& pixel : pixels)
        rgb.insert(rgb.end(), {pixel.r, pixel.g, pixel.b});
    return PngRgbFiller(width, height, std::move(rgb));
}

} // namespace morva::fontc
