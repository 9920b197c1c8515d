#pragma once
// PNG files for tests: the one writer of fixtures for the picture readers, and the
// one reader of shots as RGB.
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morva::testing {

// The form of a PNG to write: libpng's colour type and bit depth, and its interlace.
struct PngForm {
    int colourType = PNG_COLOR_TYPE_PALETTE;
    int bitDepth = 8;
    int interlace = PNG_INTERLACE_NONE;
};

// A PNG of width x height pixels; `samples` holds one byte a sample (an entry, a grey
// level, or red, green and blue), row after row, packed by libpng for depths under 8.
// An indexed picture gets a black palette of 2^depth colours. A file that cannot be
// written fails the test.
void WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& samples, PngForm form);

// An indexed PNG of width x height entries at the given bit depth.
inline void WriteIndexedPng(const std::filesystem::path& path, int width, int height,
                            const std::vector<std::uint8_t>& entries, int bitDepth,
                            int interlace = PNG_INTERLACE_NONE) {
    WritePng(path, width, height, entries, {PNG_COLOR_TYPE_PALETTE, bitDepth, interlace});
}

// A picture as 8-bit RGB, row after row.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    bool operator==(const RgbImage&) const = default;
};
// Any PNG file as RGB; nothing for a file that is missing or not a readable PNG.
std::optional<RgbImage> ReadRgbPng(const std::filesystem::path& path);

// The bytes of an indexed PNG whose header claims width x height pixels, followed by
// a few bytes of pixel data only: what a reader must refuse before making room.
std::string PngWithHeaderOnly(std::uint32_t width, std::uint32_t height);

} // namespace morva::testing
