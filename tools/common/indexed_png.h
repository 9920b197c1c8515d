#pragma once
// Reading an indexed (palette) PNG into one entry number a pixel.
#include <cstdint>
#include <string>
#include <vector>

namespace morva::tools {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height entry numbers, row after row
    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The colour type number of an indexed PNG in its header.
inline constexpr int kPaletteColourType = 3;

struct IndexedPng {
    bool ok = false;
    IndexedImage image;
    // What is wrong when not ok: "cannot open", "not a PNG file", "damaged PNG data"
    // or "not an indexed PNG (it is RGB)" and the like.
    std::string error;
    // Once the header has been read (even when the pixel data then proves damaged):
    // its colour type and bit depth, for a tool that wants more than an indexed PNG.
    bool headerRead = false;
    int colourType = 0;
    int bitDepth = 0;
};

// Any bit depth of the indexed colour type is accepted, each pixel one byte; every other
// colour type is refused after its header. With onlyBitDepth, so is an indexed PNG of
// another bit depth ("not an indexed PNG of 8 bits per pixel (it has 4)").
IndexedPng ReadIndexedPng(const std::string& path, int onlyBitDepth = 0);

} // namespace morva::tools
