#pragma once
// Names for the window's screenshots: morva2-shot-001.png, -002, ... in a folder,
// never one that is already there.
#include <filesystem>

namespace morva {

std::filesystem::path NextShotPath(const std::filesystem::path& folder);

} // namespace morva
