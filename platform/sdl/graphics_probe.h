#pragma once
// Whether OpenGL in this window would be drawn by a graphics processor, judged
// without loading any OpenGL library (a software rasteriser alone costs some 90 MB
// and a dozen threads): the kernel must offer a render device, and an X server must
// let its clients draw on it directly (DRI2 or DRI3; a virtual X server does not).
#include <SDL.h>

namespace morva {

bool GraphicsProcessorLikely(SDL_Window* window);

} // namespace morva
