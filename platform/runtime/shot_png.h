#pragma once
// A screenshot: the picture the adapter shows, written as a PNG file.
#include <string>

#include "platform/files/file_access.h"
#include "platform/pc/vga_adapter.h"

namespace morva {

// Writes the picture the adapter shows, at the mode's own size, as WritePngRgb does;
// in text mode there is none, and the write fails with that as its error.
bool WriteShotPng(const VgaAdapter& adapter, const std::string& path, std::string& error,
                  Existing existing = Existing::kReplace);

} // namespace morva
