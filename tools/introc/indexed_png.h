#pragma once
// Reading an indexed (palette) PNG into one entry number a pixel.
#include <cstdint>
#include <string>
#include <vector>

namespace morva::introc {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height entry numbers, row after row
    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct ReadResult {
    bool ok = false;
    IndexedImage image;
    std::string error; // "FILE: what is wrong" when not ok
};

// Any bit depth of the indexed colour type is accepted; every other colour type is refused.
ReadResult ReadIndexedPng(const std::string& path);

} // namespace morva::introc
