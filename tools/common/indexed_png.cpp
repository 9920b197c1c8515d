#include "tools/common/indexed_png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace morva::tools {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

const char* ColourTypeName(int type) {
    switch (type) {
    case PNG_COLOR_TYPE_GRAY: return "greyscale";
    case PNG_COLOR_TYPE_GRAY_ALPHA: return "greyscale with alpha";
    case PNG_COLOR_TYPE_RGB: return "RGB";
    case PNG_COLOR_TYPE_RGB_ALPHA: return "RGBA";
    default: return "of an unknown colour type";
    }
}

static_assert(kPaletteColourType == PNG_COLOR_TYPE_PALETTE);

// The libpng part. Everything it fills lives in the caller's objects, so that a
// longjmp out of libpng leaves no local of this function half-changed.
struct Decoded {
    bool headerRead = false;
    int colourType = 0;
    int bitDepth = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<png_bytep> rows;
};

bool Decode(std::FILE* file, int onlyBitDepth, Decoded& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    out.colourType = png_get_color_type(png, info);
    out.bitDepth = png_get_bit_depth(png, info);
    out.headerRead = true;
    if (out.colourType == PNG_COLOR_TYPE_PALETTE &&
        (onlyBitDepth == 0 || out.bitDepth == onlyBitDepth)) {
        if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
            png_set_interlace_handling(png);
        png_set_packing(png); // 1, 2 and 4-bit entries become one byte each
        png_read_update_info(png, info);
        out.width = static_cast<int>(png_get_image_width(png, info));
        out.height = static_cast<int>(png_get_image_height(png, info));
        out.pixels.resize(static_cast<std::size_t>(out.width) *
                          static_cast<std::size_t>(out.height));
        out.rows.resize(static_cast<std::size_t>(out.height));
        for (int y = 0; y < out.height; ++y)
            out.rows[static_cast<std::size_t>(y)] =
                out.pixels.data() +
                static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width);
        png_read_image(png, out.rows.data());
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

IndexedPng ReadIndexedPng(const std::string& path, int onlyBitDepth) {
    IndexedPng result;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        result.error = "cannot open";
        return result;
    }
    png_byte signature[8] = {};
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        result.error = "not a PNG file";
        return result;
    }
    Decoded decoded;
    const bool whole = Decode(file.get(), onlyBitDepth, decoded);
    result.headerRead = decoded.headerRead;
    result.colourType = decoded.colourType;
    result.bitDepth = decoded.bitDepth;
    if (!whole) {
        result.error = "damaged PNG data";
        return result;
    }
    if (decoded.colourType != PNG_COLOR_TYPE_PALETTE) {
        result.error =
            std::string("not an indexed PNG (it is ") + ColourTypeName(decoded.colourType) + ")";
        return result;
    }
    if (onlyBitDepth != 0 && decoded.bitDepth != onlyBitDepth) {
        result.error = "not an indexed PNG of " + std::to_string(onlyBitDepth) +
                       " bits per pixel (it has " + std::to_string(decoded.bitDepth) + ")";
        return result;
    }
    result.ok = true;
    result.image = {decoded.width, decoded.height, std::move(decoded.pixels)};
    return result;
}

} // namespace morva::tools
