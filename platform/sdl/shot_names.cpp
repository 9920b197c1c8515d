#include "platform/sdl/shot_names.h"

#include <cstdio>

namespace morva {

std::filesystem::path NextShotPath(const std::filesystem::path& folder) {
    for (unsigned number = 1;; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "morva2-shot-%03u.png", number);
        std::filesystem::path path = folder / name;
        std::error_code ec;
        const bool taken = std::filesystem::exists(path, ec);
        // A folder that cannot be looked into gets the name; the write then says why.
        if (!taken || ec) return path;
    }
}

} // namespace morva
