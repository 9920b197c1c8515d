#include "platform/sdl/window_path.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files/file_access.h"

namespace morva {

std::optional<WindowPath> ParseWindowPath(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "auto") return WindowPath::Automatic;
    if (lower == "surface") return WindowPath::Surface;
    if (lower == "renderer") return WindowPath::Renderer;
    return std::nullopt;
}

WindowPath WindowPathFromEnvironment() {
    const char* value = std::getenv(kWindowPathVariable);
    if (!value || !*value) return WindowPath::Automatic;
    if (const auto path = ParseWindowPath(value)) return *path;
    WarnLine("morva2: " + std::string(kWindowPathVariable) + "=" + value +
             " is not surface, renderer or auto; choosing by itself");
    return WindowPath::Automatic;
}

} // namespace morva
