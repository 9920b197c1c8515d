#include "platform/sdl/display_probe.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <system_error>

#include "platform/sdl/quiet_stderr.h"

namespace morva {
namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool IsSocket(const fs::path& path) {
    std::error_code ec;
    return fs::is_socket(path, ec);
}

// An X display: whether a server takes a connection there, else what is missing.
std::string X11Found(const std::string& display) {
    Display* connection = nullptr;
    {
        const QuietStderr quiet; // Xlib prints "No protocol specified" on a refusal
        connection = XOpenDisplay(display.c_str());
    }
    if (connection) {
        XCloseDisplay(connection);
        return "an X server answers there";
    }
    const auto socket = LocalX11Socket(display);
    if (!socket) return "no X server could be reached there";
    if (IsSocket(*socket)) return "the X server there refused the connection";
    return "no X server there (no " + socket->string() + ")";
}

std::string WaylandFound(const std::string& display) {
    const auto socket = WaylandSocket(display, Environment("XDG_RUNTIME_DIR"));
    if (!socket) return "XDG_RUNTIME_DIR not set, so no compositor's socket to look for";
    if (IsSocket(*socket)) return "a compositor's socket at " + socket->string();
    return "no compositor there (no " + socket->string() + ")";
}

} // namespace

std::optional<fs::path> LocalX11Socket(std::string_view display) {
    // ":N", ":N.S" and "unix:N" are this machine's; "host:N" is another's.
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view host = display.substr(0, colon);
    if (!host.empty() && host != "unix") return std::nullopt;
    std::string_view number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (number.empty() || number.size() > 9 ||
        number.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return fs::path("/tmp/.X11-unix") / ("X" + std::string(number));
}

std::optional<fs::path> WaylandSocket(std::string_view display, std::string_view runtimeFolder) {
    if (display.starts_with('/')) return fs::path(display);
    if (runtimeFolder.empty()) return std::nullopt;
    return fs::path(runtimeFolder) / std::string(display.empty() ? "wayland-0" : display);
}

std::string DisplaysFound() {
    const std::string x11 = Environment("DISPLAY");
    const std::string wayland = Environment("WAYLAND_DISPLAY");
    std::string found = x11.empty() ? "DISPLAY not set" : "DISPLAY=" + x11 + ": " + X11Found(x11);
    found += ", ";
    found += wayland.empty() ? "WAYLAND_DISPLAY not set"
                             : "WAYLAND_DISPLAY=" + wayland + ": " + WaylandFound(wayland);
    return found;
}

} // namespace morva
