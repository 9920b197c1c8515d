#pragma once
// Writing 8-bit RGB PNG files, through a temporary file of their own.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/file_access.h"

namespace morva {

// Writes width x height RGB pixels as a PNG into an open file (false when the
// pixels are too few or the write failed); the filler keeps its own copy.
FileFiller PngRgbFiller(int width, int height, std::vector<std::uint8_t> rgb);

// Writes width x height RGB pixels; returns false with a message in error. With
// Existing::kKeep a file (or link) already at path is left alone and the write fails.
bool WritePngRgb(const std::string& path, int width, int height,
                 const std::vector<std::uint8_t>& rgb, std::string& error,
                 Existing existing = Existing::kReplace);

} // namespace morva
