#pragma once
// Writing and reading 8-bit PNG files (RGB out; indexed in, for the asset tools).
#include <cstdint>
#include <string>
#include <vector>

namespace morva {

// Writes width x height RGB pixels; returns false with a message in error.
bool WritePngRgb(const std::string& path, int width, int height,
                 const std::vector<std::uint8_t>& rgb, std::string& error);

} // namespace morva
