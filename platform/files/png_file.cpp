#include "platform/files/png_file.h"

#include <png.h>

#include <cstdio>

namespace morva {

namespace {

// libpng's own handlers print "libpng error: Write Error" before giving up; the
// caller says what failed, naming the file, so libpng says nothing itself.
[[noreturn]] void GiveUpQuietly(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

// The libpng part; false when libpng gave up (out of memory, a failed write).
bool WriteRows(std::FILE* file, int width, int height, const std::vector<std::uint8_t>& rgb) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, GiveUpQuietly, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * width * 3);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

FileFiller PngRgbFiller(int width, int height, std::vector<std::uint8_t> rgb) {
    return [width, height, rgb = std::move(rgb)](std::FILE* file) {
        return width > 0 && height > 0 &&
               rgb.size() >=
                   static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3 &&
               WriteRows(file, width, height, rgb);
    };
}

bool WritePngRgb(const std::string& path, int width, int height,
                 const std::vector<std::uint8_t>& rgb, std::string& error, Existing existing) {
    if (width <= 0 || height <= 0 ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        error = path + ": no picture to write";
        return false;
    }
    return WriteFileSafely(
        path, [&](std::FILE* file) { return WriteRows(file, width, height, rgb); }, error,
        existing);
}

} // namespace morva
