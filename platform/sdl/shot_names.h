#pragma once
// Names for the window's screenshots: morva2-shot-001.png, -002, ... in a folder,
// never one that is already there, not even as a dangling link.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/pc/vga_adapter.h"

namespace morva {

// The first number whose name is free (a link counts as taken, wherever it points).
std::filesystem::path NextShotPath(const std::filesystem::path& folder);

// Saves the adapter's picture under the next free name, created so that nothing
// already at that name is replaced or written through. The name saved, or nothing
// with error.
std::optional<std::filesystem::path> SaveNewShot(const std::filesystem::path& folder,
                                                 const VgaAdapter& adapter, std::string& error);

} // namespace morva
