#include "tools/common/indexed_png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/files/file_access.h"

namespace morva::tools {
namespace {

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

constexpr std::size_t kSignatureBytes = 8;

// The file's bytes as libpng reads them; running past the end is damaged data.
struct Source {
    std::string_view bytes;
    std::size_t at = 0;
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t count) {
    auto& source = *static_cast<Source*>(png_get_io_ptr(png));
    if (count > source.bytes.size() - source.at) png_error(png, "cut short");
    std::memcpy(out, source.bytes.data() + source.at, count);
    source.at += count;
}

// Swallows libpng's warnings (a tool says what is wrong in its own words).
void IgnoreWarning(png_structp, png_const_charp) {}

// The libpng part. Everything it fills lives in the caller's objects, so that a
// longjmp out of libpng leaves no local of this function half-changed.
struct Decoded {
    bool headerRead = false;
    bool tooLarge = false;
    int colourType = 0;
    int bitDepth = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<png_bytep> rows;
};

bool Decode(Source& source, PngSize most, int onlyBitDepth, Decoded& out) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // No chunk libpng keeps (text, palette, profile) may be larger than a file.
    png_set_chunk_malloc_max(png, kMostPngFileBytes);
    png_set_read_fn(png, &source, ReadFromSource);
    png_set_sig_bytes(png, static_cast<int>(kSignatureBytes));
    source.at = kSignatureBytes;
    png_read_info(png, info);
    out.colourType = png_get_color_type(png, info);
    out.bitDepth = png_get_bit_depth(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    out.headerRead = true;
    out.tooLarge = out.width > most.width || out.height > most.height;
    // Deflate packs at most 1032 bytes into one: rows that the file's bytes cannot
    // hold are damaged data, found before any room is made for them.
    const std::size_t rowBytes =
        (static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.bitDepth) + 7) / 8 + 1;
    if (!out.tooLarge &&
        rowBytes * static_cast<std::size_t>(out.height) > source.bytes.size() * 1032)
        png_error(png, "too short for its pixels");
    if (!out.tooLarge && out.colourType == PNG_COLOR_TYPE_PALETTE &&
        (onlyBitDepth == 0 || out.bitDepth == onlyBitDepth)) {
        if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
            png_set_interlace_handling(png);
        png_set_packing(png); // 1, 2 and 4-bit entries become one byte each
        png_read_update_info(png, info);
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

std::string SizeName(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

IndexedPng DecodeIndexedPng(std::string_view bytes, PngSize most, int onlyBitDepth) {
    IndexedPng result;
    if (bytes.size() < kSignatureBytes ||
        png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, kSignatureBytes) != 0) {
        result.error = "not a PNG file";
        return result;
    }
    Source source{bytes};
    Decoded decoded;
    const bool whole = Decode(source, most, onlyBitDepth, decoded);
    result.headerRead = decoded.headerRead;
    result.colourType = decoded.colourType;
    result.bitDepth = decoded.bitDepth;
    if (!whole) {
        result.error = "damaged PNG data";
        return result;
    }
    if (decoded.tooLarge) {
        result.error = "the image is " + SizeName(decoded.width, decoded.height) +
                       ", larger than the " + SizeName(most.width, most.height) + " it may be";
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

IndexedPng ReadIndexedPng(const std::string& path, PngSize most, int onlyBitDepth) {
    std::string error;
    const auto bytes = ReadWholeFile(path, kMostPngFileBytes, error);
    if (!bytes) {
        IndexedPng result;
        result.error = error; // the callers name the file themselves
        return result;
    }
    return DecodeIndexedPng(*bytes, most, onlyBitDepth);
}

} // namespace morva::tools
