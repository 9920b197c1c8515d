#include "tools/fontc/glyph_sheet.h"

#include <png.h>

#include <cstdio>
#include <vector>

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

std::string WriteGlyphSheet(const FontFile& font, const std::string& path) {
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

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return "cannot write " + path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return "libpng failed writing " + path;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(
            png, reinterpret_cast<png_const_bytep>(&pixels[static_cast<std::size_t>(y * width)]));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 ? std::string() : "cannot write " + path;
}

} // namespace morva::fontc
