#include "platform/sdl/display_probe.h"

#include <gtest/gtest.h>

namespace morva {
namespace {

TEST(DisplayProbe, FindsTheSocketOfALocalXDisplay) {
    const struct {
        const char* display;
        const char* socket; // empty: not a display of this machine
    } cases[] = {
        {":329", "/tmp/.X11-unix/X329"},
        {":0.1", "/tmp/.X11-unix/X0"},
        {"unix:7", "/tmp/.X11-unix/X7"},
        {"example.org:0", ""},
        {":", ""},
        {"no-colon", ""},
        {":1x", ""},
        {":99999999999", ""},
    };
    for (const auto& c : cases) {
        const auto socket = LocalX11Socket(c.display);
        EXPECT_EQ(socket ? socket->string() : "", c.socket) << c.display;
    }
}

TEST(DisplayProbe, FindsTheWaylandSocketInTheRuntimeFolder) {
    EXPECT_EQ(WaylandSocket("wayland-1", "/run/user/1000").value(), "/run/user/1000/wayland-1");
    EXPECT_EQ(WaylandSocket("/tmp/my-socket", "").value(), "/tmp/my-socket");
    EXPECT_FALSE(WaylandSocket("wayland-1", ""));
}

} // namespace
} // namespace morva
