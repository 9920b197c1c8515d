#include "platform/sdl/shot_names.h"

#include <cstdio>

#include "platform/runtime/shot_png.h"

namespace morva {
namespace {

bool Taken(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

} // namespace

std::filesystem::path NextShotPath(const std::filesystem::path& folder) {
    for (unsigned number = 1;; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "morva2-shot-%03u.png", number);
        std::filesystem::path path = folder / name;
        // A folder that cannot be looked into gets the name; the write then says why.
        if (!Taken(path)) return path;
    }
}

std::optional<std::filesystem::path> SaveNewShot(const std::filesystem::path& folder,
                                                 const VgaAdapter& adapter, std::string& error) {
    // Another program may take the name between the look and the write: then the
    // write refuses it and the next free name is tried, a few times.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::filesystem::path path = NextShotPath(folder);
        if (WriteShotPng(adapter, path.string(), error, Existing::kKeep)) return path;
        if (!Taken(path)) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace morva
