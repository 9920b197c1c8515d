#pragma once
// Indexed PNG fixtures for the tests of the picture readers.
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace morva::testing {

// An indexed PNG of width x height entries (one a byte, row after row) at the given
// bit depth, with a black palette of 2^depth colours.
void WriteIndexedPng(const std::filesystem::path& path, int width, int height,
                     const std::vector<std::uint8_t>& entries, int bitDepth,
                     int interlace = PNG_INTERLACE_NONE);

} // namespace morva::testing
