#pragma once
// Indexed PNG fixtures for the tests of the picture readers.
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace morva::testing {

// An indexed PNG of width x height entries (one a byte, row after row) at the given
// bit depth, with a black palette of 2^depth colours.
void WriteIndexedPng(const std::filesystem::path& path, int width, int height,
                     const std::vector<std::uint8_t>& entries, int bitDepth,
                     int interlace = PNG_INTERLACE_NONE);

// The bytes of an indexed PNG whose header claims width x height pixels, followed by
// a few bytes of pixel data only: what a reader must refuse before making room.
std::string PngWithHeaderOnly(std::uint32_t width, std::uint32_t height);

} // namespace morva::testing
