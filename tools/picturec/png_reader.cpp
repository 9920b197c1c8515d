#include "tools/picturec/png_reader.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace morva::picturec {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

ReadResult ReadIndexedPng(const std::string& path) {
    ReadResult result;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        result.error = "cannot open";
        return result;
    }
    unsigned char signature[8] = {};
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        result.error = "not a PNG file";
        return result;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        result.image = {};
        result.error = "damaged PNG data";
        return result;
    }
    png_init_io(png, file.get());
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    int colourType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    if (colourType != PNG_COLOR_TYPE_PALETTE || depth != 8) {
        png_destroy_read_struct(&png, &info, nullptr);
        result.error = "not an indexed PNG of 8 bits per pixel (colour type " + std::to_string(colourType) +
                       ", bit depth " + std::to_string(depth) + ")";
        return result;
    }
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
    png_read_update_info(png, info);
    result.image.width = static_cast<int>(png_get_image_width(png, info));
    result.image.height = static_cast<int>(png_get_image_height(png, info));
    result.image.pixels.resize(static_cast<std::size_t>(result.image.width) *
                               static_cast<std::size_t>(result.image.height));
    std::vector<png_bytep> rows(static_cast<std::size_t>(result.image.height));
    for (int y = 0; y < result.image.height; ++y) {
        rows[static_cast<std::size_t>(y)] =
            result.image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(result.image.width);
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return result;
}

} // namespace morva::picturec
