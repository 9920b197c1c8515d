#pragma once
// Reading an indexed (palette) PNG into one entry number a pixel.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morva::tools {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height entry numbers, row after row
    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The largest picture a reader takes, to refuse a header that asks for more before
// any room for its pixels is made.
struct PngSize {
    int width = 0;
    int height = 0;
};

// No PNG file the tools read is larger than this.
inline constexpr std::size_t kMostPngFileBytes = 16 * 1024 * 1024;

// The colour type number of an indexed PNG in its header.
inline constexpr int kPaletteColourType = 3;

struct IndexedPng {
    bool ok = false;
    IndexedImage image;
    // What is wrong when not ok: "cannot be opened (why)", "is a folder", "not a PNG
    // file", "damaged PNG data", "the image is 1000x1000, larger than the 320x200 it
    // may be" or "not an indexed PNG (it is RGB)" and the like.
    std::string error;
    // Once the header has been read (even when the pixel data then proves damaged):
    // its colour type and bit depth, for a tool that wants more than an indexed PNG.
    bool headerRead = false;
    int colourType = 0;
    int bitDepth = 0;
};

// Any bit depth of the indexed colour type is accepted, each pixel one byte; every other
// colour type is refused after its header, and so is a picture wider or taller than
// most. With onlyBitDepth, so is an indexed PNG of another bit depth ("not an indexed
// PNG of 8 bits per pixel (it has 4)").
IndexedPng ReadIndexedPng(const std::string& path, PngSize most, int onlyBitDepth = 0);

// The same for the bytes of a PNG file already read.
IndexedPng DecodeIndexedPng(std::string_view bytes, PngSize most, int onlyBitDepth = 0);

} // namespace morva::tools
