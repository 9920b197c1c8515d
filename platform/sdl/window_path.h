#pragma once
// How the window shows the picture. The renderer path hands a texture to SDL's
// accelerated renderer, which enlarges it on the graphics processor; the surface
// path enlarges by whole numbers itself into the window's own memory and keeps any
// OpenGL library out of the process, which is far lighter where OpenGL would be
// drawn by the processor. Automatic takes the renderer only where a graphics
// processor is likely to draw it.
#include <optional>
#include <string_view>

namespace morva {

enum class WindowPath { Automatic, Surface, Renderer };

// The environment variable that forces a path: "surface", "renderer" or "auto".
inline constexpr const char* kWindowPathVariable = "MORVA_WINDOW_PATH";

// "auto", "surface" or "renderer" (any case); nothing for other names.
std::optional<WindowPath> ParseWindowPath(std::string_view name);
// The path MORVA_WINDOW_PATH asks for; Automatic when it is unset, and (after one
// line on standard error) when it names no path.
WindowPath WindowPathFromEnvironment();

} // namespace morva
